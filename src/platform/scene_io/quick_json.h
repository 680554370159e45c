#pragma once
// A quicker reader of JSON text, for the content files every start reads, into the very values nlohmann's parser
// gives: objects (a repeated key keeps its last value), arrays, strings, true, false, null, and numbers as that
// parser keeps them (a whole number as unsigned, or signed when negative, unless it is too large for either; any
// other as a double, read in the locale's decimal point as that parser reads it).
//
// It takes strict JSON only, and gives up, with nothing, on whatever it does not take: a mistake in the text above
// all, but also a byte-order mark, an escaped surrogate or NUL, a number too large for a double and nesting deeper
// than it goes. The caller then parses the text with nlohmann's parser, which gives the values or the error, so the
// messages of a faulty file are that parser's own.

#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace quiver {

std::optional<nlohmann::json> readJsonQuickly(std::string_view text);

// The values of the text: the quick reader's, else nlohmann's parser's, which throws its parse_error on a fault.
nlohmann::json parseJson(std::string_view text);

}  // namespace quiver
