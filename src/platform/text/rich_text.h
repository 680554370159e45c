#pragma once
// Inline markup of rich-text labels, turned into styled runs:
//   <color=#rrggbb> <color=#rrggbbaa> <color=#rgb> <color=red> ... </color>
//   <size=40> <size=150%> ... </size>      sizes in the label's own units
//   <b> ... </b>                            bold
//   <i> ... </i>                            accepted and ignored (no italic face)
// Tags nest; a closing tag ends the innermost open tag of its kind. Anything
// that is not one of these tags, with a value that parses, stays as literal
// text, so "<3" and "a < b" read as written.

#include <string_view>
#include <vector>

#include "platform/text/text_layout.h"

namespace quiver {

std::vector<TextRun> parseRichText(std::string_view markup, const TextRun& base);

}  // namespace quiver
