// Outside text (paths above all) as it is printed or shown: a file name may hold line breaks,
// terminal escape codes or bytes that are no UTF-8, none of which may reach a terminal or a
// message line as they stand.
#pragma once
#include <string>

// text with every control character written as an escape ("\n", "\t", "\r", "\x1b"; a C1
// control U+0080-U+009F as the escapes of its two bytes) and every byte that is not part of a
// UTF-8 character as "\xNN". Printable ASCII and other UTF-8 characters stay as they are.
std::string host_printable(const std::string& text);

// The reason that ends a message of the form "... PATH: REASON" (what follows its last ": "),
// short enough for the screen; the whole message when it has no ": ".
std::string host_reason_of(const std::string& message);
