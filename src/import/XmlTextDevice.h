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
//   comments and processing instructions nothing changes.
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

    QIODevice& source_;
    qint64 left_;
    bool over_limit_ = false;
    bool started_ = false;
    bool ended_ = false;
    Encoding encoding_ = Encoding::utf8;
    QStringDecoder decoder_;
    Part part_ = Part::markup_or_text;
    QByteArray undecoded_;  // a UTF-8 sequence cut by the block's end
    std::string text_;      // decoded, not yet mended
    std::string out_;
    qsizetype out_at_ = 0;
};
