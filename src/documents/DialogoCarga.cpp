// The data-entry pattern of the small dialogs (see DialogoCarga.h).
#include "documents/DialogoCarga.h"
#include "platform/ui/VbColor.h"
#include "common/FrmCalendario.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilObjetos.h"
#include "data/DB_Dll.h"
#include "lookup/Def_QConsulta.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Operator.h"
#include "platform/vb/VbError.h"
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Valida passes this number to Atrapa as `Callado`: the step that raises it is left without a
// message and the next one runs.
constexpr long kErrorElementoInexistente = 340;
}  // namespace

DialogoCarga::DialogoCarga(QWidget* parent, const QString& Nombre, const QString& Titulo) : QDialog(parent) {
    setObjectName(Nombre);
    setWindowTitle(Titulo);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
}

ui::TextBox* DialogoCarga::Caja(const QString& DataField) const {
    // The negative answer for an unknown field must be caught before the cast, which would turn it
    // into a huge index.
    const int i = UtilControles::IndiceCampo(DataField, TxtFields);
    return i < 0 ? nullptr : TxtFields[static_cast<size_t>(i)];
}

// Boxes enter TxtFields in the order of the calls, and each is wired here to the shared focus and
// key handling, so a dialog only has to supply CampoValida. With `junto` the box shares its row
// with that widget, which takes the spare width.
ui::TextBox* DialogoCarga::AgregaCaja(QFormLayout* form, const char* campo, const char* tag, int largo,
                                      const char* rotulo, QLabel** Rotulo, QWidget* junto) {
    auto* t = new ui::TextBox(this);
    t->setObjectName(QStringLiteral("TxtFields"));
    t->SetDataField(QString::fromLatin1(campo));
    t->SetTag(QString::fromLatin1(tag));
    // A `largo` of 0 leaves the box's own default limit.
    if (largo > 0) t->SetMaxLength(largo);
    auto* l = new QLabel(QString::fromUtf8(rotulo), this);
    if (junto) {
        auto* fila = new QHBoxLayout;
        fila->addWidget(t);
        fila->addWidget(junto, 1);
        form->addRow(l, fila);
    } else {
        form->addRow(l, t);
    }
    if (Rotulo) *Rotulo = l;
    TxtFields.push_back(t);
    // Only boxes write mUltima, so it still names the last box after a click has moved the focus
    // to a button.
    connect(t, &ui::TextBox::GotFocus, this, [this, t] { mUltima = t; });
    connect(t, &ui::TextBox::LostFocus, this, [t] {
        t->SetBackColor(ui::vbWhite);
        t->SetForeColor(ui::vbBlack);
    });
    connect(t, &ui::TextBox::KeyPress, this, [t](int& KeyAscii) { UtilControles::FiltraTecla(t, KeyAscii); });
    connect(t, &ui::TextBox::KeyDown, this, [this, t](int& KeyCode, int Shift) { TxtFields_KeyDown(t, KeyCode, Shift); });
    return t;
}

void DialogoCarga::AgregaBotones(QVBoxLayout* v, const QString& aceptar, const QString& consultar,
                                 const QString& cancelar) {
    // The row receives the addresses of the three button pointers and fills them, so it has to be
    // built before the connects below use them.
    v->addWidget(FilaBotones(this,
                             {{&CmdAceptar, aceptar, QStringLiteral("CmdAceptar")},
                              {&CmdConsultar, consultar, QStringLiteral("CmdConsultar")},
                              {&CmdCancelar, cancelar, QStringLiteral("CmdCancelar")}},
                             false));
    connect(CmdAceptar, &QPushButton::clicked, this, [this] { CmdAceptar_Click(); });
    connect(CmdConsultar, &QPushButton::clicked, this, [this] { CmdConsultar_Click(); });
    connect(CmdCancelar, &QPushButton::clicked, this, [this] { CmdCancelar_Click(); });
}

void DialogoCarga::Rechaza(const QString& Mensaje) {
    // Nothing in this class sets the flag back to false: TxtFields_KeyDown reads it right after
    // CampoValida, which must leave it telling the outcome of that box.
    lHayError = true;
    ui::MsgBox(Mensaje, ui::vbCritical, QStringLiteral("Aviso al operador..."));
}

bool DialogoCarga::BuscaCodigo(const QString& Codigo, const QString& Tabla, const QString& Columna, QLabel* Rotulo,
                               const QString& Mensaje, ado::Recordset& rs) {
    // An empty code and an unknown one both return false; the caller tells them apart by
    // lHayError, which only the unknown one sets.
    if (Codigo.isEmpty()) {
        Rotulo->setText(QStringLiteral("..."));
        return false;
    }
    if (ModGlobal::gDB->ExisteEnTabla(Tabla, Codigo, Columna, &rs)) return true;
    Rechaza(Mensaje);
    return false;
}

void DialogoCarga::Atrapa(std::initializer_list<std::function<void()>> pasos, const QString& Rutina, long Callado) {
    vb::RunTrapped(pasos, [&](const vb::VbError& e) {
        // Tested before the error routine is called, since that call is what would tell the
        // operator.
        if (Callado != 0 && e.Number == Callado) return static_cast<int>(vb::TrapIgnore);
        const int r = Rutina.isEmpty() ? ModGlobal::gDB->TratamientoErrores(e)
                                       : ModGlobal::gDB->TratamientoErrores(e, std::nullopt, Rutina);
        // Only retry and ignore pass through; any other answer becomes an abort, so the remaining
        // steps do not run.
        return r == vb::TrapRetry || r == vb::TrapIgnore ? r : static_cast<int>(vb::TrapAbort);
    });
}

void DialogoCarga::Valida(std::initializer_list<std::function<void()>> pasos) {
    Atrapa(pasos, QStringLiteral("CAMPO_VALIDA"), kErrorElementoInexistente);
}

void DialogoCarga::TxtFields_KeyDown(ui::TextBox* Caja, int& KeyCode, int Shift) {
    (void)Shift;
    // Done before the Enter test, so any key pressed in a box makes it current. With the flag off,
    // this handler leaves mActual alone.
    if (mCajaActualPropia) mActual = Caja;
    if (!UtilControles::EsTeclaAceptar(KeyCode)) return;
    CampoValida(Caja);
    // Zeroing the key, which came by reference, consumes the Enter, and the focus stays on the
    // refused box.
    if (lHayError) {
        KeyCode = 0;
        Caja->setFocus();
        return;
    }
    UtilControles::SiguienteCampo(KeyCode, Caja);
}

void DialogoCarga::PulsaEnter(ui::TextBox* Caja) {
    if (!Caja) return;
    // A variable is needed because the handler takes the key by reference and may change it.
    int tecla = ui::vbKeyReturn;
    TxtFields_KeyDown(Caja, tecla, 0);
}

void DialogoCarga::CmdConsultar_Click() {
    // The click may have taken the focus to the button, so the box comes from mUltima and not from
    // the focus.
    mActual = mUltima;
    Consultar();
}

void DialogoCarga::Consultar() {
    ui::TextBox* caja = mActual;
    if (!caja) return;
    const QString tag = caja->Tag().trimmed();
    if (tag.isEmpty()) return;
    const bool fecha = tag.compare(QLatin1String("FECHA"), Qt::CaseInsensitive) == 0;
    QString resultado;
    if (fecha) {
        resultado = FrmCalendario::EligeFecha(caja->Text());
    } else {
        QString tabla = tag, descripcion, codigo, adicional, condicion;
        bool mostrar = true;
        // Only `codigo` is used afterwards; the other variables are there because the call takes
        // them.
        Def_QConsulta::ConsultaTabla(tabla, descripcion, codigo, adicional, mostrar, condicion);
        resultado = codigo;
    }
    // With nothing chosen the box keeps its text and is not validated.
    if (resultado.trimmed().isEmpty()) return;
    // For this Tag the lookup is shown, but its result is neither written nor validated here.
    if (tag.compare(QLatin1String("COMPROBANTES"), Qt::CaseInsensitive) == 0) return;
    caja->SetText(fecha ? resultado : resultado.trimmed());
    // The Enter makes a looked-up value pass the same validation, and the same move to the next
    // box, as a typed one.
    PulsaEnter(caja);
}

void DialogoCarga::CmdCancelar_Click() { reject(); }

void DialogoCarga::keyPressEvent(QKeyEvent* e) {
    const auto f2 = [&] {
        if (e->key() != Qt::Key_F2) return false;
        CmdAceptar_Click();
        return true;
    };
    const auto f5 = [&] {
        if (e->key() != Qt::Key_F5) return false;
        CmdConsultar_Click();
        return true;
    };
    // Each lambda answers whether it took the key; a key taken here does not reach QDialog.
    if (mF2Primero ? (f2() || f5()) : (f5() || f2())) return;
    // Returns even when Escape does not cancel, because QDialog's own handling would reject the
    // dialog.
    if (e->key() == Qt::Key_Escape) {
        if (mEscapeCancela) CmdCancelar_Click();
        return;
    }
    QDialog::keyPressEvent(e);
}
