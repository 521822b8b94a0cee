#pragma once

#include <array>
#include <string_view>

namespace bookwindow {

// The toolbar's pictures in the order of ImageList1, each drawn in icons/<name>.svg and
// rendered at 1x, 2x and 3x while building: window/CMakeLists.txt reads this list.
// Bold, italic and underline belong to no button.
inline constexpr auto pictures = std::to_array<std::u16string_view>({
    u"align-left",
    u"align-center",
    u"align-right",
    u"bold",
    u"italic",
    u"underline",
    u"face-magic-cards",
    u"face-century-gothic",
    u"face-ostrelan",
    u"colour",
    u"image",
    u"edit",
    u"export-diskette",
    u"help",
});

// The index in ImageList1 of the picture called `name`; a name not in the list does not
// compile.
consteval int picture(std::u16string_view name)
{
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        if (pictures[i] == name)
            return int(i);
    }
    throw "no such picture";
}

} // namespace bookwindow
