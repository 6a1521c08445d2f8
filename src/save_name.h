#pragma once

// The name under which a picture chosen in the save dialog is written:
// plain text rules, no display needed.

#include <string>

namespace velmora {

// The dialog's filters, by index: "BMP Dateien (*.bmp)" comes first.
constexpr int kBmpFilterIndex = 0;

// A name has an extension when it holds a dot that is neither its first
// nor its last character: ".profil" and "bild." have none, "a.b" has one.
bool HasExtension(const std::wstring& name);

// The name as typed, completed with ".bmp" when it has no extension while
// the BMP filter is selected; under any other filter it stays as typed.
std::wstring NameForFilter(const std::wstring& typed, int filterIndex);

}  // namespace velmora
