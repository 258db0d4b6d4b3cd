// Text in the DOS code page (437), as old MealMaster files and other DOS
// programs wrote it. Records keep UTF-8 or Windows-1252 bytes, so such text is
// told apart from Windows-1252 and converted to UTF-8 when it is read.
#pragma once

#include <string>
#include <string_view>

// Gathers the signs of the code page of a text, line by line. A byte that
// is an accented letter in the DOS code page and punctuation (or nothing) in
// Windows-1252, standing against an ASCII letter, or the DOS degree sign
// after a number, is a sign of the DOS code page. A byte from 0xC0 up against
// an ASCII letter (an accented letter in Windows-1252, a box or a Greek
// letter in the DOS code page), or the Windows-1252 degree sign or fraction
// after a number, is a sign of Windows-1252.
class CodePageSigns {
public:
    void add(std::string_view line);
    void clear() { *this = CodePageSigns(); }
    // Not UTF-8, and more signs of the DOS code page than of Windows-1252.
    bool is_dos() const { return !utf8_ && dos_ > windows_; }

private:
    unsigned dos_ = 0;
    unsigned windows_ = 0;
    bool utf8_ = true;  // every line added is valid UTF-8
};

// The DOS code page bytes as UTF-8.
std::string dos_to_utf8(std::string_view bytes);
