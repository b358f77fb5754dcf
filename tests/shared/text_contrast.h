// How well a text stands out from its background, as WCAG 2 measures it: the windows' contrast tests read a text's
// pixels in their toolkit's colour type and measure here.
#pragma once

#include <algorithm>
#include <cmath>
#include <map>

namespace text_contrast {

// The least contrast at which a text reads: WCAG's level AA for normal text.
inline constexpr double Readable = 4.5;

// A colour's red, green and blue, 0 to 255 each.
struct Channels {
    int red, green, blue;
};

// WCAG 2's relative luminance of an sRGB colour, and the contrast ratio of two colours, 1 to 21.
inline double Luminance(Channels colour) {
    const auto linear = [](int channel) {
        const double value = channel / 255.0;
        return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.red) + 0.7152 * linear(colour.green) + 0.0722 * linear(colour.blue);
}
inline double Contrast(Channels a, Channels b) {
    const double lighter = std::max(Luminance(a), Luminance(b)), darker = std::min(Luminance(a), Luminance(b));
    return (lighter + 0.05) / (darker + 0.05);
}

// A text's background is the colour most of its place has; its ink the colour there that stands out from it most
// (the darkest on a light background, the lightest on a dark one).
template <typename Colour>
struct Ink {
    Colour background{}, ink{};
    double contrast = 1;
};

// The ink among the colours of a text's place, each with its count of pixels; channelsOf reads a colour.
template <typename Colour, typename ChannelsOf>
Ink<Colour> InkAmong(const std::map<Colour, int>& counts, ChannelsOf channelsOf) {
    Ink<Colour> found;
    int most = 0;
    for (const auto& [colour, count] : counts) {
        if (count > most) most = count, found.background = colour;
    }
    found.ink = found.background;
    for (const auto& [colour, count] : counts) {
        if (const double contrast = Contrast(channelsOf(colour), channelsOf(found.background));
            contrast > found.contrast) {
            found.contrast = contrast;
            found.ink = colour;
        }
    }
    return found;
}

}  // namespace text_contrast
