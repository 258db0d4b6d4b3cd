#include "JsonInput.h"

#include "Utf8Text.h"
#include "text_encoding.h"

#include <string>
#include <string_view>

namespace {

// What Qt's JSON reader takes, measured: about 16 bytes a value and 200 a
// list or object that holds anything.
constexpr qint64 value_cost = 16;
constexpr qint64 container_cost = 200;
// What a document may cost besides its bytes: recipes cost about their size.
constexpr qint64 cost_per_byte = 4;
constexpr qint64 cost_allowance = 8 << 20;

QByteArrayView without_bom(const QByteArray& bytes)
{
    return bytes.startsWith("\xEF\xBB\xBF") ? QByteArrayView(bytes).sliced(3) : QByteArrayView(bytes);
}

// The memory Qt's reader would take for the document, from its separators
// and brackets outside strings.
qint64 parse_cost(QByteArrayView text)
{
    qint64 cost = 0;
    bool in_string = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (in_string) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                in_string = false;
        } else if (c == '"') {
            in_string = true;
        } else if (c == ',' || c == ':') {
            cost += value_cost;
        } else if (c == '[' || c == '{') {
            cost += container_cost;
        }
    }
    return cost;
}

}  // namespace

QJsonDocument read_json(const QByteArray& bytes, QString* error)
{
    const QByteArrayView text = without_bom(bytes);
    if (parse_cost(text) > cost_per_byte * text.size() + cost_allowance) {
        if (error)
            *error = QStringLiteral("its lists and objects would take far more memory than its bytes");
        return QJsonDocument();
    }
    QJsonParseError parse_error;
    QJsonDocument document;
    if (is_valid_utf8(std::string_view(text.data(), static_cast<std::size_t>(text.size())))) {
        document = QJsonDocument::fromJson(text.size() == bytes.size() ? bytes : text.toByteArray(), &parse_error);
    } else {
        std::string utf8;
        append_as_utf8(utf8, std::string_view(text.data(), static_cast<std::size_t>(text.size())));
        document = QJsonDocument::fromJson(QByteArray::fromStdString(utf8), &parse_error);
    }
    if (document.isNull() && error)
        *error = QStringLiteral("%1 at byte %2").arg(parse_error.errorString()).arg(parse_error.offset);
    return document;
}

bool starts_as_json(const QByteArray& bytes)
{
    const QByteArray text = without_bom(bytes).trimmed().toByteArray();
    return text.startsWith('{') || text.startsWith('[');
}
