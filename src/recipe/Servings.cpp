#include "Servings.h"

#include "Amount.h"

double yield_number(std::string_view yield)
{
    for (std::size_t at = 0; at < yield.size(); ++at) {
        const unsigned char c = static_cast<unsigned char>(yield[at]);
        // A number, or a fraction character (every one starts with a byte
        // from 0xBC up).
        if (!((c >= '0' && c <= '9') || c >= 0xBC))
            continue;
        Quantity quantity;
        if (read_amount(yield.substr(at), quantity) > 0 && quantity.low > 0)
            return quantity.low;
        // Past this number, or this byte.
        while (at + 1 < yield.size() && yield[at + 1] >= '0' && yield[at + 1] <= '9')
            ++at;
    }
    return 0;
}

std::string servings_text(double value)
{
    return write_quantity({value, value, false});
}

std::string scale_note(double factor, double yield)
{
    if (yield > 0)
        return "scaled for " + servings_text(yield * factor) + ", from " + servings_text(yield);
    return "scaled by " + servings_text(factor);
}
