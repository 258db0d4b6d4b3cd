/*
 * Maps each Gourmet "recipe" element onto a Recipe through a RecipeBuilder. read_recipe copies the
 * simple text fields into the recipe and hands ingredients, groups and instructions to the builder
 * in the order they stand. Every read_children callback returns true for a child it consumed and
 * false for any other, so unhandled children such as "key" are left to read_children.
 */
#include "GourmetReader.h"

namespace {

void read_ingredient(QXmlStreamReader& xml, RecipeBuilder& builder)
{
    // Only the exact attribute value "yes" marks the ingredient optional; "Yes" or "1" do not.
    const bool optional = xml.attributes().value(QLatin1String("optional")) == QLatin1String("yes");
    zstring amount, unit, item;
    read_children(xml, [&](QStringView name) {
        zstring* const part = has_name(name, "amount") ? &amount
                              : has_name(name, "unit") ? &unit
                              : has_name(name, "item") ? &item
                                                       : nullptr;
        if (part)
            *part = one_line(element_text(xml));
        return part != nullptr;
    });
    // The mark goes on the item only, so an optional ingredient with no item text gets no bare "
    // (optional)".
    if (optional && !item.empty())
        item += " (optional)";
    builder.add_ingredient(Ingredient(amount, unit, item));
}

// Ingredients, groups of them and references to other recipes, in order.
void read_ingredients(QXmlStreamReader& xml, RecipeBuilder& builder)
{
    read_children(xml, [&](QStringView name) {
        if (has_name(name, "ingredient")) {
            read_ingredient(xml, builder);
        } else if (has_name(name, "ingref")) {
            // A reference to another recipe becomes an ingredient with no unit: its amount
            // attribute, and its element text as the item.
            const zstring amount = attribute_line(xml, "amount");
            builder.add_ingredient(Ingredient(amount, zstring(), one_line(element_text(xml))));
        } else if (has_name(name, "inggroup")) {
            // The group name and the group's ingredients go to the builder as they come, so a
            // heading reaches the builder before the ingredients that follow it.
            read_children(xml, [&](QStringView part) {
                if (has_name(part, "groupname"))
                    builder.add_group(one_line(element_text(xml)));
                else if (has_name(part, "ingredient"))
                    read_ingredient(xml, builder);
                else
                    return false;
                return true;
            });
        } else {
            return false;
        }
        return true;
    });
}

void read_recipe(QXmlStreamReader& xml, RecipeBuilder& builder)
{
    Recipe& recipe = builder.recipe();
    // Source and link may come in either order, so both are gathered first and joined into
    // recipe.source only after all children are read.
    zstring source, link;
    read_children(xml, [&](QStringView name) {
        // read_text_field takes the one-line fields; "servings" is stored as it stands, while
        // "yields" goes through set_yield below.
        if (read_text_field(xml, name,
                            {{"title", &recipe.title},
                             {"source", &source},
                             {"link", &link},
                             {"servings", &recipe.servings},
                             {"preptime", &recipe.prep_time},
                             {"cooktime", &recipe.cook_time}}))
            return true;
        // Category and cuisine may repeat; each occurrence is added to its list rather than
        // replacing the one before.
        if (has_name(name, "category"))
            add_to_list(recipe.categories, one_line(element_text(xml)));
        else if (has_name(name, "cuisine"))
            add_to_list(recipe.cuisine, one_line(element_text(xml)));
        else if (has_name(name, "yields"))
            set_yield(recipe, one_line(element_text(xml)));
        else if (has_name(name, "description"))
            recipe.description = line_block(element_text(xml));
        else if (has_name(name, "ingredient-list"))
            read_ingredients(xml, builder);
        else if (has_name(name, "instructions"))
            builder.add_paragraphs(element_text(xml));
        else if (has_name(name, "modifications"))
            builder.add_notes("Notes", element_text(xml));
        else
            return false;
        return true;
    });
    recipe.source = source_line(source, link);
}

}  // namespace

// Ties read_recipe to the "gourmetDoc" root and its "recipe" elements; GourmetReader in the header
// is built from this constant.
const XmlRecipeFormat gourmet_format = {"gourmetDoc", "recipe", read_recipe};
