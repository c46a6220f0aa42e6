#include "view/boardtheme.h"

#include "view/displaysettings.h"

namespace {

// Each frame keeps its hue, so that it keeps its meaning; where the classic colour would melt
// into a square colour, a darker or deeper shade of it stands out instead.
constexpr BoardColours kGrey = {qRgb(192, 192, 192), qRgb(128, 128, 128), qRgb(0, 0, 255),
                                qRgb(0, 255, 0),     qRgb(255, 0, 0),     qRgb(255, 255, 0),
                                qRgb(255, 128, 0),   qRgb(0, 255, 255)};
constexpr BoardColours kGreen = {qRgb(235, 236, 208), qRgb(115, 149, 82), qRgb(0, 0, 255),
                                 qRgb(0, 255, 0),   qRgb(230, 0, 0),    qRgb(255, 200, 0),
                                 qRgb(255, 110, 0),   qRgb(0, 200, 230)};
constexpr BoardColours kBrown = {qRgb(240, 217, 181), qRgb(181, 136, 99), qRgb(0, 40, 255),
                                 qRgb(0, 200, 0),     qRgb(220, 0, 0),    qRgb(255, 204, 0),
                                 qRgb(255, 70, 0),    qRgb(0, 230, 255)};
constexpr BoardColours kBlue = {qRgb(222, 227, 230), qRgb(120, 146, 170), qRgb(0, 0, 200),
                                qRgb(0, 220, 0),     qRgb(255, 0, 0),     qRgb(255, 200, 0),
                                qRgb(255, 120, 0),   qRgb(0, 255, 255)};

} // namespace

const BoardColours& ColoursOf(int theme) {
    switch (theme) {
    case GreenTheme:
        return kGreen;
    case BrownTheme:
        return kBrown;
    case BlueTheme:
        return kBlue;
    default:
        return kGrey;
    }
}
