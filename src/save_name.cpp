/*
 * Decides by dots alone whether a typed name gets completed.
 */
#include "save_name.h"

namespace velmora {

bool HasExtension(const std::wstring& name)
{
    if (name.size() < 3)
        return false;
    // Without a dot, find yields npos, the largest value, so the comparison is false.
    return name.find(L'.', 1) < name.size() - 1;
}

std::wstring NameForFilter(const std::wstring& typed, int filterIndex)
{
    if (filterIndex == kBmpFilterIndex && !typed.empty() && !HasExtension(typed))
        return typed + L".bmp";
    return typed;
}

}  // namespace velmora
