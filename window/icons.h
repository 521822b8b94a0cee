#pragma once

#include <QColor>
#include <QIcon>

#include <functional>
#include <string_view>

// Every picture the window shows is made here, and none is read or drawn before it is first
// shown: building the window decodes no image and loads no image plugin.
namespace bookwindow {

// The toolbar picture called `name` (one of `pictures`), drawn at 1x, 2x and 3x.
[[nodiscard]] QIcon toolbarPicture(std::u16string_view name);

// The window's own icon.
[[nodiscard]] QIcon programIcon();

// A small square of `colour`, for the colour menu.
[[nodiscard]] QIcon swatch(const QColor& colour);

// The icon that `make` returns, asked for only when it is first shown.
[[nodiscard]] QIcon iconWhenShown(std::function<QIcon()> make);

} // namespace bookwindow
