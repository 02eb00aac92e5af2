// Text from outside (the network peer, the names of games found on the network) made safe to
// show in one line of a list, the score panel or a sentence.
#pragma once

#include <string>
#include <string_view>

namespace gemino {

// Replaces every character that starts a line of its own (C0 and C1 controls, DEL, the line and
// paragraph separators U+2028 and U+2029) with a space, and drops the bidirectional controls
// (embeddings, overrides, isolates and marks), so outside text shows on one line, in the order it
// was written, and cannot pose as a line of someone else's. Other characters, and bytes that are
// no UTF-8, pass unchanged.
std::string MakeDisplayText(std::string_view utf8);

// Wraps a text in a first-strong isolate (U+2068 ... U+2069): a name written right to left, or
// one that ends in digits or punctuation, then keeps to itself inside a sentence instead of
// reordering the words around it.
std::string IsolateText(std::string_view utf8);

// Outside text as a sentence shows it: made one line, then isolated.
std::string IsolatedDisplayText(std::string_view utf8);

}  // namespace gemino
