/*
 * Describes MasterCook's XML export to the generic XML reader, with read_recipe as the handler for
 * each "RcpE" recipe element. The handler takes the recipe's attributes, then walks its children
 * and sends each to the branch for its name. That branch sets a field of the recipe, adds to the
 * builder's ingredients, paragraphs or notes, or does nothing. The callback returns true after the
 * branches that read the element's text or children themselves. It returns false after the
 * branches that read only attributes, and for any unknown name.
 */
#include "MasterCookXmlReader.h"

namespace {

// An ingredient, or the heading of a group when its code says so.
void read_ingredient(QXmlStreamReader& xml, RecipeBuilder& builder)
{
    // Attributes are read first, while the stream is still on the start tag.
    const zstring code = attribute_line(xml, "code");
    const zstring amount = attribute_line(xml, "qty");
    const zstring unit = attribute_line(xml, "unit");
    std::string text = attribute_line(xml, "name").str();
    read_children(xml, [&](QStringView name) {
        if (!has_name(name, "IPrp"))
            return false;
        const zstring preparation = one_line(element_text(xml));
        // Each "IPrp" is added after " -- ": the name "onion" with "chopped" gives "onion --
        // chopped", and an empty name gives just "chopped".
        if (!preparation.empty())
            text += (text.empty() ? "" : " -- ") + preparation.str();
        return true;
    });
    // A code of "S" makes the text a group heading, and its amount and unit are not used.
    if (code == "S")
        builder.add_group(zstring(text));
    else
        builder.add_ingredient(Ingredient(amount, unit, zstring(text)));
}

void read_recipe(QXmlStreamReader& xml, RecipeBuilder& builder)
{
    Recipe& recipe = builder.recipe();
    recipe.title = attribute_line(xml, "name");
    recipe.author = attribute_line(xml, "author");
    read_children(xml, [&](QStringView name) {
        if (has_name(name, "Serv")) {
            const zstring servings = attribute_line(xml, "qty");
            // Servings of "0" leave the field unset.
            if (servings != "0")
                recipe.servings = servings;
        } else if (has_name(name, "PrpT")) {
            recipe.prep_time = clock_time(attribute_line(xml, "elapsed"));
        } else if (has_name(name, "TTim")) {
            recipe.total_time = clock_time(attribute_line(xml, "elapsed"));
        } else if (has_name(name, "AltT")) {
            const zstring label = attribute_line(xml, "label");
            const zstring time = clock_time(attribute_line(xml, "elapsed"));
            // A label holding "cook" in any case sets the cook time. Any other label with a time
            // goes under "Times" as "label: time".
            if (QString::fromStdString(label.str()).contains(QLatin1String("cook"), Qt::CaseInsensitive))
                recipe.cook_time = time;
            else if (!time.empty())
                builder.add_notes("Times", QString::fromStdString(label.str() + ": " + time.str()));
        } else if (has_name(name, "Yield")) {
            // simplified() trims and collapses the spaces, so a missing unit gives "4" rather than
            // "4 ".
            recipe.yield = zstring(QStringLiteral("%1 %2")
                                       .arg(xml.attributes().value(QLatin1String("qty")),
                                            xml.attributes().value(QLatin1String("unit")))
                                       .simplified()
                                       .toStdString());
        } else if (has_name(name, "AltS")) {
            // The "AltS" source goes second to source_line, after the source already held; the
            // "Srce" text below goes first.
            recipe.source = source_line(recipe.source, attribute_line(xml, "source"));
        } else if (has_name(name, "CatS")) {
            read_each(xml, "CatT", [&] { add_to_list(recipe.categories, one_line(element_text(xml))); });
            return true;
        } else if (has_name(name, "IngR")) {
            read_ingredient(xml, builder);
            return true;
        } else if (has_name(name, "DirS")) {
            read_each(xml, "DirT", [&] { builder.add_paragraphs(element_text(xml)); });
            return true;
        } else if (has_name(name, "Desc")) {
            recipe.description = line_block(element_text(xml));
            return true;
        } else if (has_name(name, "Natn")) {
            add_to_list(recipe.cuisine, one_line(element_text(xml)));
            return true;
        } else if (has_name(name, "Srce")) {
            recipe.source = source_line(one_line(element_text(xml)), recipe.source);
            return true;
        } else {
            // Maps each element whose text becomes notes to the heading those notes go under.
            const char* const notes[][2] = {{"Note", "Notes"}, {"SrvI", "Serving Ideas"}, {"Wine", "Wine"},
                                            {"CpyR", "Copyright"}};
            for (const auto& [element, heading] : notes) {
                if (has_name(name, element)) {
                    builder.add_notes(heading, element_text(xml));
                    return true;
                }
            }
        }
        return false;
    });
}

}  // namespace

// The document element is "mx2", and each "RcpE" element is read by read_recipe.
const XmlRecipeFormat mastercook_xml_format = {"mx2", "RcpE", read_recipe};
