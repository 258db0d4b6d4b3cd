/*
 * Maps each Krecipes "krecipe" element onto a Recipe through a RecipeBuilder. read_recipe
 * dispatches the description, ingredient and instruction sections; read_description fills recipe
 * fields directly, while read_ingredients passes groups and ingredients to the builder in document
 * order. Every read_children callback returns true for a child it read and false for any other.
 */
#include "KrecipesReader.h"

namespace {

// An amount as text, or as its "min" and "max": "1-2".
zstring read_amount(QXmlStreamReader& xml)
{
    // Tokens are read by hand because an amount may hold plain text, "min" and "max" children, or
    // both, and the text around the children is gathered as well.
    QString text, low, high;
    while (!xml.atEnd()) {
        // Any other child is consumed whole by skipCurrentElement, so the EndElement that stops
        // the loop belongs to the amount itself.
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::Characters)
            text += xml.text();
        else if (token == QXmlStreamReader::StartElement && has_name(xml.name(), "min"))
            low = element_text(xml).trimmed();
        else if (token == QXmlStreamReader::StartElement && has_name(xml.name(), "max"))
            high = element_text(xml).trimmed();
        else if (token == QXmlStreamReader::StartElement)
            xml.skipCurrentElement();
        else if (token == QXmlStreamReader::EndElement)
            break;
    }
    // A min, when present, wins over the plain text.
    if (low.isEmpty())
        return one_line(text);
    // Example: min 1 and max 2 give "1-2"; a max of 1, of 0, or one that does not read as a number
    // gives just "1".
    const bool range = !high.isEmpty() && high != low && high.toDouble() > 0;
    return one_line(range ? low + QLatin1Char('-') + high : low);
}

void read_ingredient(QXmlStreamReader& xml, RecipeBuilder& builder)
{
    zstring name, amount, unit, preparation;
    read_children(xml, [&](QStringView part) {
        if (has_name(part, "amount"))
            amount = read_amount(xml);
        else if (has_name(part, "name"))
            name = one_line(element_text(xml));
        else if (has_name(part, "unit"))
            unit = one_line(element_text(xml));
        else if (has_name(part, "prep"))
            preparation = one_line(element_text(xml));
        else
            return false;
        return true;
    });
    // Preparation follows the name after a comma: "onion" and "chopped" give "onion, chopped";
    // with no name the result is just "chopped".
    if (!preparation.empty())
        name = zstring(name.str() + (name.empty() ? "" : ", ") + preparation.str());
    builder.add_ingredient(Ingredient(amount, unit, name));
}

void read_ingredients(QXmlStreamReader& xml, RecipeBuilder& builder)
{
    read_children(xml, [&](QStringView name) {
        if (has_name(name, "ingredient")) {
            read_ingredient(xml, builder);
        } else if (has_name(name, "ingredient-group")) {
            // The group name comes from the element's "name" attribute and goes to the builder
            // before the group's ingredients; inside a group only "ingredient" children are read.
            builder.add_group(attribute_line(xml, "name"));
            read_each(xml, "ingredient", [&] { read_ingredient(xml, builder); });
        } else {
            return false;
        }
        return true;
    });
}

void read_description(QXmlStreamReader& xml, Recipe& recipe)
{
    read_children(xml, [&](QStringView name) {
        if (read_text_field(xml, name, {{"title", &recipe.title}, {"serving", &recipe.servings}})) {
            return true;
        } else if (has_name(name, "author")) {
            // Each author element adds to the list rather than replacing the one before.
            add_to_list(recipe.author, one_line(element_text(xml)));
        } else if (has_name(name, "preparation-time")) {
            // The preparation time is passed through clock_time rather than stored as written.
            recipe.prep_time = clock_time(one_line(element_text(xml)));
        } else if (has_name(name, "category")) {
            // A category element holds "cat" children, and each of them is added to the
            // categories.
            read_each(xml, "cat", [&] { add_to_list(recipe.categories, one_line(element_text(xml))); });
        } else if (has_name(name, "yield")) {
            QString amount, type;
            read_children(xml, [&](QStringView part) {
                if (has_name(part, "amount"))
                    amount = QString::fromStdString(read_amount(xml).str());
                else if (has_name(part, "type"))
                    type = element_text(xml);
                else
                    return false;
                return true;
            });
            // Amount and type are joined by one space before one_line, so a missing part leaves a
            // stray space for one_line to handle.
            recipe.yield = one_line(amount + QLatin1Char(' ') + type);
        } else {
            return false;
        }
        return true;
    });
}

void read_recipe(QXmlStreamReader& xml, RecipeBuilder& builder)
{
    read_children(xml, [&](QStringView name) {
        if (has_name(name, "krecipes-description"))
            read_description(xml, builder.recipe());
        else if (has_name(name, "krecipes-ingredients"))
            read_ingredients(xml, builder);
        else if (has_name(name, "krecipes-instructions"))
            builder.add_paragraphs(element_text(xml));
        else
            return false;
        return true;
    });
}

}  // namespace

// Ties read_recipe to the "krecipes" root and its "krecipe" elements; KrecipesReader in the header
// is built from this constant.
const XmlRecipeFormat krecipes_format = {"krecipes", "krecipe", read_recipe};
