// The progress notice long operations show while they work: a small borderless, translucent
// window with three text lines, an animated picture and an optional Cancel button. Dll_Display
// is the only way in; one shared instance, ModGlobal::gCartel(), serves the whole program.
#pragma once
#include "platform/vb/Variant.h"
#include <QPixmap>
#include <QString>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QPushButton;
class QTimer;
namespace ui {
class Label;
}

// The notice window itself. Only Dll_Display drives it.
class Lbf_CtrlDisplay : public QWidget {
    Q_OBJECT
public:
    static constexpr int kFrames = 12;
    static constexpr int kAnimationMs = 100;

    explicit Lbf_CtrlDisplay(QWidget* parent = nullptr);
    ~Lbf_CtrlDisplay() override;

    ui::Label* LblCtrol[3] = {};
    QLabel* Image1 = nullptr;
    std::vector<QPixmap> ImageList1;  // frames 1..12 at indexes 0..11
    QPushButton* CmdDisplayCancelar = nullptr;
    QTimer* Timer1 = nullptr;

    // Number of the frame Image1 shows (1..12).
    int FrameShown() const { return frameShown_; }

    void Form_Load();
    void Timer1_Timer();
    void CmdDisplayCancelar_Click();

private:
    void ShowFrame(int number);

    int contador_ = 0;
    int frameShown_ = 0;
};

class Dll_Display {
public:
    Dll_Display();
    ~Dll_Display();
    Dll_Display(const Dll_Display&) = delete;
    Dll_Display& operator=(const Dll_Display&) = delete;

    // Caption, Cancel button visibility and a show that does not block the caller.
    void CartelInicio(const QString& Titulo, bool PermiteCancelar);
    // Sets the given lines (a missing one keeps its text; Null or a value with no text gives an
    // empty line), repaints, reports whether Cancel was pressed, then processes pending events:
    // a click made since the last call is therefore reported by the following call.
    void CartelMostrar(bool& Cancelado, const std::optional<vb::Variant>& L1 = std::nullopt,
                       const std::optional<vb::Variant>& l2 = std::nullopt,
                       const std::optional<vb::Variant>& l3 = std::nullopt);
    // Hides and releases the window; the next CartelInicio starts with the cancel state cleared.
    void CartelCerrar();
    // Write-only: true keeps the window above all others, false returns it to the normal order.
    void Siempre_Visible(bool vNewValue);

    // The window, created and loaded (not shown) when there is none.
    Lbf_CtrlDisplay& Ventana();
    // The window when one is loaded, else nullptr.
    Lbf_CtrlDisplay* VentanaCargada() const { return ventana_.get(); }

private:
    std::unique_ptr<Lbf_CtrlDisplay> ventana_;
};

namespace ModGlobal {

// The shared progress notice, created on first use.
Dll_Display& gCartel();
// Releases the shared notice (the shutdown routine calls it); a later gCartel() makes a new one.
void ReleaseCartel();

}  // namespace ModGlobal
