// Colours as VB keeps them: a long holding blue-green-red (&HBBGGRR), or a system colour
// (&H800000nn) resolved through the application palette when it meets a widget.
#pragma once
#include <QColor>

namespace ui {

enum VbColorConstant : long {
    vbBlack = 0x000000, vbRed = 0x0000FF, vbGreen = 0x00FF00, vbYellow = 0x00FFFF,
    vbBlue = 0xFF0000, vbMagenta = 0xFF00FF, vbCyan = 0xFFFF00, vbWhite = 0xFFFFFF,
};

// System colours (index in the low byte).
enum VbSystemColor : long {
    vbScrollBars = 0x80000000L, vbDesktop = 0x80000001L, vbActiveTitleBar = 0x80000002L,
    vbInactiveTitleBar = 0x80000003L, vbMenuBar = 0x80000004L, vbWindowBackground = 0x80000005L,
    vbWindowFrame = 0x80000006L, vbMenuText = 0x80000007L, vbWindowText = 0x80000008L,
    vbTitleBarText = 0x80000009L, vbActiveBorder = 0x8000000AL, vbInactiveBorder = 0x8000000BL,
    vbApplicationWorkspace = 0x8000000CL, vbHighlight = 0x8000000DL, vbHighlightText = 0x8000000EL,
    vbButtonFace = 0x8000000FL, vbButtonShadow = 0x80000010L, vbGrayText = 0x80000011L,
    vbButtonText = 0x80000012L, vbInactiveCaptionText = 0x80000013L, vb3DHighlight = 0x80000014L,
    vb3DDKShadow = 0x80000015L, vb3DLight = 0x80000016L, vbInfoText = 0x80000017L,
    vbInfoBackground = 0x80000018L,
};

long RGB(int red, int green, int blue);
bool IsSystemColor(long vbColor);
QColor ToQColor(long vbColor);
long ToVbColor(const QColor& color);

}  // namespace ui
