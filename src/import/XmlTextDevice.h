// The bytes of an XML file as Qt's stream reader can read them, whatever
// the exporter wrote, read from another device a block at a time:
//
// - the XML declaration is read and left out, and the text comes out as
//   UTF-8: a file that declares Latin-1, Windows-1252 or ASCII is read as
//   Windows-1252 (as the exporters that declare Latin-1 mostly wrote it),
//   another declared encoding through Qt's decoders, and bytes that are no
//   UTF-8 in a UTF-8 file as Windows-1252 too (UTF-16 passes untouched);
// - an "&" that starts no character reference is text ("Salt & pepper"),
//   HTML's named entities ("&eacute;") are their characters, and control
//   characters that XML forbids are spaces; inside CDATA sections,
//   comments and processing instructions nothing changes;
// - elements nested deeper than any recipe format nests them end the text
//   there, as Qt's reader would spend memory on every level.
//
// MasterCook's own exports need this: they declare the encoding after
// "standalone", which is no XML, and often hold a bare "&".
#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QStringDecoder>

#include <string>

class XmlTextDevice : public QIODevice {
public:
    // Reads the source from where it stands, at most `limit` bytes of it.
    XmlTextDevice(QIODevice& source, qint64 limit);

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override
    {
        return static_cast<qint64>(out_.size()) - out_at_ + QIODevice::bytesAvailable();
    }
    // Whether the source held more than the limit; what came after it was
    // not read.
    bool over_limit() const { return over_limit_; }
    // Whether elements nested too deep ended the text.
    bool too_deep() const { return too_deep_; }

protected:
    qint64 readData(char* data, qint64 size) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    enum class Encoding { utf8, windows1252, other, untouched };
    enum class Part { markup_or_text, cdata, comment, instruction };

    // Converts the next block of the source; false at its end.
    bool fill();
    void read_declaration(QByteArray& block);
    void decode(const QByteArray& block, bool last);
    // Moves what can be decided of the decoded text to the output: all of
    // it at the end, else all but a tail that may begin a reference.
    void mend(bool last);
    // The reference or the "&" at `at`; where it ends.
    qsizetype mend_reference(qsizetype at);
    // Whether the byte ends the plain run of text or tag being copied.
    bool is_special(char c) const;
    // A markup start at `at` ("<", "<!--", "<![CDATA[", "<?"); where its
    // marker ends.
    qsizetype start_markup(qsizetype at);
    // A quote or ">" inside an element's tag; false when the tag ends one
    // level too deep.
    bool end_tag_part(char c);

    QIODevice& source_;
    qint64 left_;
    bool over_limit_ = false;
    bool started_ = false;
    bool ended_ = false;
    Encoding encoding_ = Encoding::utf8;
    QStringDecoder decoder_;
    Part part_ = Part::markup_or_text;
    bool in_tag_ = false;
    bool closing_tag_ = false;
    bool slash_last_ = false;  // the tag's last byte so far is "/"
    char quote_ = '\0';       // the quote an attribute value is in
    int depth_ = 0;
    bool too_deep_ = false;
    QByteArray undecoded_;  // a UTF-8 sequence cut by the block's end
    std::string text_;      // decoded, not yet mended
    std::string out_;
    qsizetype out_at_ = 0;
};
