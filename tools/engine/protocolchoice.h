// The engine started without a command by a program: the first line it sends says which
// protocol it speaks, XBoard's ("xboard", "protover") or else UCI.
#pragma once

#include <iosfwd>

/// Speaks the protocol that the first non-empty line of `in` chooses, until "quit" or the end
/// of the input; false, with nothing read but empty lines, when the input ends before any.
bool RunChosenProtocol(std::istream& in, std::ostream& out);
