// VB colour values to QColor and back; system colours follow the application palette.
#include "VbColor.h"
#include <QGuiApplication>
#include <QPalette>

namespace ui {

long RGB(int red, int green, int blue) {
    auto clamp = [](int v) { return static_cast<long>(v < 0 ? 0 : v > 255 ? 255 : v); };
    return clamp(red) | (clamp(green) << 8) | (clamp(blue) << 16);
}

bool IsSystemColor(long vbColor) { return (vbColor & 0xFF000000L) == 0x80000000L; }

QColor ToQColor(long vbColor) {
    if (IsSystemColor(vbColor)) {
        const QPalette pal = QGuiApplication::instance() ? QGuiApplication::palette() : QPalette();
        switch (vbColor) {
        case vbWindowBackground: return pal.color(QPalette::Base);
        case vbWindowText:
        case vbMenuText:
        case vbWindowFrame: return pal.color(QPalette::Text);
        case vbHighlight: return pal.color(QPalette::Highlight);
        case vbHighlightText: return pal.color(QPalette::HighlightedText);
        case vbGrayText:
        case vbInactiveCaptionText: return pal.color(QPalette::Disabled, QPalette::Text);
        case vbButtonText: return pal.color(QPalette::ButtonText);
        case vbButtonShadow: return pal.color(QPalette::Dark);
        case vb3DDKShadow: return pal.color(QPalette::Shadow);
        case vb3DHighlight: return pal.color(QPalette::Light);
        case vb3DLight: return pal.color(QPalette::Midlight);
        case vbInfoText: return pal.color(QPalette::ToolTipText);
        case vbInfoBackground: return pal.color(QPalette::ToolTipBase);
        case vbActiveTitleBar: return pal.color(QPalette::Highlight);
        case vbTitleBarText: return pal.color(QPalette::HighlightedText);
        case vbMenuBar:
        case vbButtonFace:
        case vbScrollBars:
        case vbActiveBorder:
        case vbInactiveBorder:
        case vbInactiveTitleBar:
        case vbApplicationWorkspace:
        case vbDesktop:
        default: return pal.color(QPalette::Button);
        }
    }
    return QColor(static_cast<int>(vbColor & 0xFF), static_cast<int>((vbColor >> 8) & 0xFF),
                  static_cast<int>((vbColor >> 16) & 0xFF));
}

long ToVbColor(const QColor& color) { return RGB(color.red(), color.green(), color.blue()); }

}  // namespace ui
