/*
 * Walks one XML document with Qt's reader through an XmlTextDevice and hands each recipe element,
 * at any depth, to the format's read_recipe; the RecipeBuilder's result is the recipe. problem()
 * explains an early stop, checking in order for declared entities, too-deep nesting, damage and a
 * cut recipe.
 */
#include "XmlRecipeStream.h"

void XmlRecipeStream::start(QIODevice& source, qint64 limit)
{
    // setDevice comes before the assignment, so the reader has left the old device by the time
    // that device is destroyed.
    auto device = std::make_unique<XmlTextDevice>(source, limit);
    xml_.setDevice(device.get());
    device_ = std::move(device);
    declares_entities_ = false;
}

bool XmlRecipeStream::next(Recipe& recipe)
{
    if (!device_)
        return false;
    while (!xml_.atEnd()) {
        const QXmlStreamReader::TokenType token = xml_.readNext();
        if (token == QXmlStreamReader::DTD && !xml_.entityDeclarations().isEmpty()) {
            declares_entities_ = true;
            // Raising the error makes atEnd true, so this call and every later one stop here.
            xml_.raiseError(QStringLiteral("entities declared"));
            break;
        }
        if (token != QXmlStreamReader::StartElement || xml_.name() != QLatin1String(format_.recipe_element))
            continue;
        builder_.clear();
        format_.read_recipe(xml_, builder_);
        // A recipe element that gave nothing is passed over, and the search goes on.
        if (builder_.has_content()) {
            recipe = builder_.take();
            return true;
        }
    }
    return false;
}

zstring XmlRecipeStream::problem() const
{
    if (declares_entities_)
        return "The file declares entities of its own, which are not read.";
    if (device_ && device_->too_deep())
        return "The file nests its elements deeper than recipes do; what came after that was not read.";
    // Past the limit the text simply stops, so the reader's complaint there is not called damage.
    if (xml_.hasError() && !over_limit()) {
        return zstring(QStringLiteral("The file is damaged at line %1 (%2); the recipes before it were read.")
                           .arg(xml_.lineNumber())
                           .arg(xml_.errorString())
                           .toStdString());
    }
    return builder_.cut_problem();
}

QString element_text(QXmlStreamReader& xml)
{
    return xml.readElementText(QXmlStreamReader::IncludeChildElements);
}

zstring attribute_line(const QXmlStreamReader& xml, const char* name)
{
    return one_line(xml.attributes().value(QLatin1String(name)).toString());
}

bool read_text_field(QXmlStreamReader& xml, QStringView name, std::initializer_list<TextField> fields)
{
    for (const TextField& text : fields) {
        if (has_name(name, text.element)) {
            *text.field = one_line(element_text(xml));
            return true;
        }
    }
    return false;
}
