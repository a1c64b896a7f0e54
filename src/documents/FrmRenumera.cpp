// The renumbering window: its boxes and buttons, the run over a range of numbers (the boxes and
// buttons disabled meanwhile, so that a second click starts nothing), the box events and the
// pro-forma to invoice shortcut. The moves themselves are the RenumeraCpte service's.
#include "documents/FrmRenumera.h"
#include "platform/ui/VbColor.h"
#include "accounting/ast.h"
#include "common/ModGlobal_Formulario.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilObjetos.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_Configuracion.h"
#include "data/ModGlobal_ControlAcceso.h"
#include "data/ModGlobal_Inicio.h"
#include "data/ModGlobal_Terminar.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/Format.h"
#include "platform/vb/VbError.h"
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstdlib>

namespace {

// The values are positions in TxtFields, so the table in the constructor must list the boxes in
// this same order. kCajas stays last: it equals the number of boxes, 11, and sizes both the table
// and the loop that creates them.
enum Caja { kTC = 0, kSUC, kNRO, kLETRA, kSUC_D, kNRO_D, kLETRA_D, kTC_D, kNROHASTA, kFH_DESDE, kFH_HASTA, kCajas };

// A numeric text with the pattern's leading zeros; any other text unchanged.
QString Formato(const QString& texto, const char* patron) {
    // With the pattern "0000" the text "12" becomes "0012"; a text that is not a number reaches
    // the voucher key as it was typed.
    if (!UtilTexto().EsNumerico(texto)) return texto;
    return vb::Format(vb::Variant(UtilTexto().ValorEntero(texto)), QLatin1String(patron));
}

// Val reads the leading digits, so "00000150" gives 150, and an empty box gives 0, which
// Command1_Click takes as "no end number".
long NumeroInicial(const QString& texto) { return static_cast<long>(vb::Val(texto)); }

}  // namespace

// Creates the boxes first, in index order, and places them afterwards, because the grid and the
// tab order arrange them differently from the enum.
FrmRenumera::FrmRenumera(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmRenumera"));
    setWindowTitle(QStringLiteral("Renumeración de Comprobantes"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // campo is the name by which Campo finds the box, and a largo of 0 means no length limit is
    // set.
    static const struct {
        const char* campo;
        int largo;
        const char* tag;
    } cajas[kCajas] = {{"TC", 4, ""},      {"SUC", 0, ""},      {"NRO", 0, ""},       {"LETRA", 1, ""},
                       {"SUC_D", 0, ""},   {"NRO_D", 0, ""},    {"LETRA_D", 1, ""},   {"TC_D", 4, ""},
                       {"NROHASTA", 0, ""}, {"FH_DESDE", 10, "FECHA"}, {"FH_HASTA", 10, "FECHA"}};
    for (int i = 0; i < kCajas; ++i) {
        auto* c = new ui::TextBox(this);
        c->setObjectName(QStringLiteral("TxtFields_%1").arg(i));
        c->setProperty("Index", i);
        c->SetDataField(QLatin1String(cajas[i].campo));
        c->SetTag(QLatin1String(cajas[i].tag));
        if (cajas[i].largo) c->SetMaxLength(cajas[i].largo);
        TxtFields.push_back(c);
        // The position is captured by value, so one handler per event serves the whole array and
        // still knows which box raised it.
        connect(c, &ui::TextBox::GotFocus, this, [this, i] { TxtFields_GotFocus(i); });
        connect(c, &ui::TextBox::LostFocus, this, [this, i] { TxtFields_LostFocus(i); });
        // The key code travels by reference: what the handler writes into it goes back to the
        // sender of the signal.
        connect(c, &ui::TextBox::KeyDown, this, [this, i](int& k, int s) { TxtFields_KeyDown(i, k, s); });
        connect(c, &ui::TextBox::KeyPress, this, [this, i](int& k) { TxtFields_KeyPress(i, k); });
    }
    auto* v = new QVBoxLayout(this);
    auto* aviso = new QLabel(QStringLiteral("ATENCIóN: Este proceso renumerará el Comprobante Origen al -Número "
                                            "informado en Destino, Tambien renumerará las Cobranzas, los Pagos, Etc"),
                             this);
    aviso->setWordWrap(true);
    aviso->setAlignment(Qt::AlignCenter);
    QFont negrita = aviso->font();
    negrita.setBold(true);
    aviso->setFont(negrita);
    v->addWidget(aviso);
    auto* g = new QGridLayout;
    const char* columnas[] = {"T.C.", "Suc.", "Numero", "Letra", "Numero Hasta"};
    for (int c = 0; c < 5; ++c) g->addWidget(new QLabel(QLatin1String(columnas[c]), this), 0, c + 1);
    g->addWidget(new QLabel(QStringLiteral("Comprobante de Origen"), this), 1, 0);
    g->addWidget(new QLabel(QStringLiteral("Comprobante Destino"), this), 2, 0);
    const int origen[] = {kTC, kSUC, kNRO, kLETRA, kNROHASTA};
    const int destino[] = {kTC_D, kSUC_D, kNRO_D, kLETRA_D};
    for (int c = 0; c < 5; ++c) g->addWidget(TxtFields[origen[c]], 1, c + 1);
    // The destination row has four cells, as "Numero Hasta" exists only for the origin;
    // destination numbers simply count up from the first one.
    for (int c = 0; c < 4; ++c) g->addWidget(TxtFields[destino[c]], 2, c + 1);
    v->addLayout(g);
    auto* fechas = new QGroupBox(QStringLiteral("Fechas"), this);
    auto* fh = new QHBoxLayout(fechas);
    fh->addWidget(new QLabel(QStringLiteral("Desde"), fechas));
    fh->addWidget(TxtFields[kFH_DESDE]);
    fh->addWidget(new QLabel(QStringLiteral("Hasta"), fechas));
    fh->addWidget(TxtFields[kFH_HASTA]);
    v->addWidget(fechas);
    ChkElectronica = new ui::CheckBox(this);
    ChkElectronica->setObjectName(QStringLiteral("ChkElectronica"));
    ChkElectronica->SetCaption(QStringLiteral("Generar Factura Electronica"));
    // It starts disabled and is enabled only while the origin type is FP, a test made again in
    // TxtFields_LostFocus and Habilita.
    ChkElectronica->SetEnabled(false);
    v->addWidget(ChkElectronica);
    auto* botones = new QHBoxLayout;
    Command1 = new QPushButton(QStringLiteral("&Renumerar"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2 = new QPushButton(QStringLiteral("Salir"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    for (QPushButton* b : {Command1, Command2}) {
        // Without this, Enter in a box could press a button and start a run. The event filter then
        // gives Enter back to whichever button has the focus.
        b->setAutoDefault(false);
        b->installEventFilter(this);
        botones->addWidget(b);
    }
    v->addLayout(botones);
    LblMensaje = new QLabel(QStringLiteral("."), this);
    LblMensaje->setObjectName(QStringLiteral("LblMensaje"));
    LblMensaje->setFrameShape(QFrame::Box);
    v->addWidget(LblMensaje);
    // Enter and Tab walk the boxes row by row, then the dates, the check box and the buttons.
    QWidget* orden[] = {TxtFields[kTC],    TxtFields[kSUC],      TxtFields[kNRO],      TxtFields[kLETRA],
                        TxtFields[kNROHASTA], TxtFields[kTC_D],  TxtFields[kSUC_D],    TxtFields[kNRO_D],
                        TxtFields[kLETRA_D], TxtFields[kFH_DESDE], TxtFields[kFH_HASTA], ChkElectronica,
                        Command1,          Command2};
    // setTabOrder links one pair at a time, so each call starts from the widget where the previous
    // one ended; the 14 widgets need 13 links.
    for (size_t i = 1; i < std::size(orden); ++i) QWidget::setTabOrder(orden[i - 1], orden[i]);
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(ChkElectronica, &ui::CheckBox::Click, this, [this] { ChkElectronica_Click(); });
    // The default move. The list holds the origin type, branch, number and letter in 0 to 3 and
    // the new branch, number and letter in 4 to 6; a function given to SetMover receives the same
    // seven texts. The false asks the service to do the move and not just return its statement, so
    // the returned text is dropped.
    mover_ = [](RenumeraCpte& servicio, const QStringList& k) {
        QString sentencia;
        servicio.GeneraFacturaEnBaseAOtra(k[0], k[1], k[2], k[3], k[4], k[5], k[6], false, sentencia);
    };
}

FrmRenumera::~FrmRenumera() = default;

// Enter walks the boxes (no button is the default one), and on a focused button presses it.
bool FrmRenumera::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == Command1 || watched == Command2) && event->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(event)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            static_cast<QPushButton*>(watched)->click();
            // Returning true consumes the key, so neither the button nor the dialog handles the
            // same Enter again.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The constructor does not call this, so the window can be built and its boxes used without
// starting the application.
void FrmRenumera::Form_Load() {
    const UtilTexto util;
    util.PreparaFormulario(this, 0);
    ModGlobal::ConfiguraFormulario(this);
    QString conexion;
    ModGlobal::InicializaAplicacion(false, QString(), conexion, 3);
    ModGlobal::AplicaSkin(this);
}

// Callers in this class use the result without a null test, so a name passed here must be one of
// those in the constructor's table.
ui::TextBox* FrmRenumera::Campo(const QString& DataField) const {
    const int i = UtilControles::IndiceCampo(DataField, TxtFields);
    return i < 0 ? nullptr : TxtFields[static_cast<size_t>(i)];
}

// Takes a copy of the box texts as they are now, so a service built from it does not see later
// changes; a run therefore builds a new one for each voucher. Mensaje keeps a pointer to this
// window, so the service must not outlive it.
RenumeraCpte::Entradas FrmRenumera::Entradas() const {
    RenumeraCpte::Entradas e;
    e.TC_D = Campo(QStringLiteral("TC_D"))->Text();
    e.TC = Campo(QStringLiteral("TC"))->Text();
    e.FhDesde = Campo(QStringLiteral("Fh_Desde"))->Text();
    e.FhHasta = Campo(QStringLiteral("Fh_Hasta"))->Text();
    // Any end number other than zero marks the move as part of a run.
    e.EnRango = UtilTexto().TextoADouble(Campo(QStringLiteral("NroHasta"))->Text()) != 0;
    e.Mensaje = [this](const QString& t) { LblMensaje->setText(t); };
    // Lets the message label repaint during a move while keys and clicks wait.
    e.Repinta = [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); };
    return e;
}

void FrmRenumera::GeneraFacturaEnBaseAOtra(const QString& TC, const QString& Suc, const QString& Nro,
                                           const QString& Letra, const QString& Nvo_Suc, const QString& Nvo_Nro,
                                           const QString& Nvo_Letra, bool SoloDevolverSentencia,
                                           QString& SentenciaSQL) {
    RenumeraCpte servicio(Entradas());
    servicio.GeneraFacturaEnBaseAOtra(TC, Suc, Nro, Letra, Nvo_Suc, Nvo_Nro, Nvo_Letra, SoloDevolverSentencia,
                                      SentenciaSQL);
    // The service lives only for this call, so its outcome is copied to the window before it is
    // destroyed. ControlaNumeroOC does the same.
    SinError = servicio.SinError;
}

void FrmRenumera::ControlaNumeroOC(const QString& TC, const QString& Suc, const QString& Nro, const QString& Letra,
                                   const QString& Nvo_Suc, const QString& Nvo_Nro, const QString& Nvo_Letra) {
    RenumeraCpte servicio(Entradas());
    servicio.ControlaNumeroOC(TC, Suc, Nro, Letra, Nvo_Suc, Nvo_Nro, Nvo_Letra);
    SinError = servicio.SinError;
}

void FrmRenumera::Habilita(bool si) {
    for (ui::TextBox* c : TxtFields) c->SetEnabled(si);
    // Enabling does not simply turn the check box on: it comes back only if the origin type is FP,
    // ignoring case and outer spaces.
    ChkElectronica->SetEnabled(si && TxtFields[kTC]->Text().trimmed().compare(QLatin1String("FP"),
                                                                                Qt::CaseInsensitive) == 0);
    Command1->setEnabled(si);
    Command2->setEnabled(si);
}

void FrmRenumera::Command1_Click() {
    // The run pumps events, so this handler could be entered again before it ends. Each path that
    // finishes a run must both call Habilita(true) and clear the flag, or the window would accept
    // no further run.
    if (ocupada_) return;
    ocupada_ = true;
    Habilita(false);
    const auto texto = [this](const char* campo) { return Campo(QLatin1String(campo))->Text(); };
    // Moves the voucher the boxes show at this moment. The service is built anew each time because
    // its inputs are a copy of the boxes, and SinError is overwritten each time, so after a run it
    // holds the outcome of the last voucher.
    const auto mueve = [&] {
        RenumeraCpte servicio(Entradas());
        // The order must match the positions mover_ reads. The padding is needed here because a
        // run writes plain numbers into the boxes: 151 goes into the key as "00000151".
        mover_(servicio, {texto("TC"), Formato(texto("SUC"), "0000"), Formato(texto("NRO"), "00000000"),
                          texto("LETRA"), Formato(texto("SUC_D"), "0000"), Formato(texto("NRO_D"), "00000000"),
                          texto("LETRA_D")});
        SinError = servicio.SinError;
    };
    // The three numbers are read before the loop, which overwrites the NRO and NRO_D boxes as it
    // goes.
    const long desde = NumeroInicial(texto("NRO"));
    const long hasta = NumeroInicial(texto("NROHASTA"));
    long d = NumeroInicial(TxtFields[kNRO_D]->Text());
    if (hasta > 0) {
        // Both ends are included and the two numbers advance together: with 100 to 102 and
        // destination 500, the moves are 100 to 500, 101 to 501 and 102 to 502. A start above the
        // end moves nothing.
        for (long k = desde; k <= hasta; ++k) {
            Campo(QStringLiteral("NRO"))->SetText(QString::number(k));
            Campo(QStringLiteral("NRO_D"))->SetText(QString::number(d));
            // Shows the current pair of numbers before the move begins; user input stays queued
            // meanwhile.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            mueve();
            ++d;
        }
        Habilita(true);
        ocupada_ = false;
        ui::MsgBox(QStringLiteral("PROCESO FINALIZADO"), ui::vbOKOnly);
        return;
    }
    // With no end number, or zero, the boxes are moved once as they stand.
    mueve();
    Habilita(true);
    ocupada_ = false;
    // A single move ends without a message unless the running executable has this name, compared
    // without regard to case.
    if (ModGlobal::NombreEjecutable().compare(QLatin1String("RE_ZivuzoreZEVI"), Qt::CaseInsensitive) == 0)
        ui::MsgBox(QStringLiteral("PROCESO FINALIZADO"), ui::vbOKOnly);
}

void FrmRenumera::Command2_Click() {
    ModGlobal::TerminaAplicacion();
    // std::exit does not unwind the stack, so this window and other local objects are not
    // destroyed; whatever needs closing has to be closed by TerminaAplicacion before it.
    std::exit(0);
}

void FrmRenumera::ChkElectronica_Click() {
    // Unticking also raises Click, so only a tick goes on to the question.
    if (ChkElectronica->Value() != ui::vbChecked) return;
    if (ui::MsgBox(QStringLiteral("DESEA GENERAR UNA FACTURA ELECTRONICA DEL COMPROBANTE?"), ui::vbYesNo,
                   QStringLiteral("ATENCION")) == ui::vbYes) {
        Campo(QStringLiteral("TC_D"))->SetText(QStringLiteral("FC"));
        // The destination type becomes FC and the rest of its key is emptied, so no number of an
        // earlier destination stays in the boxes.
        for (const char* c : {"SUC_D", "NRO_D", "LETRA_D"}) Campo(QLatin1String(c))->SetText(QString());
    }
    // The tick serves only as a trigger and is taken back after either answer; if that change
    // raises Click again, the test at the top ends it.
    ChkElectronica->SetValue(ui::vbUnchecked, true);
}

void FrmRenumera::TxtFields_GotFocus(int Index) {
    ui::TextBox* c = TxtFields[static_cast<size_t>(Index)];
    c->SetBackColor(ModGlobal::gColorFondo);
    c->SetForeColor(ModGlobal::gColorLetra);
    if (Index == kTC_D) c->SetText(TxtFields[kTC]->Text());
}

// Undoes the focus colours, then sets the check box again whichever box was left, since the origin
// type may have changed. Numbers are padded to eight digits and branches to four, so "25" becomes
// "00000025" and "3" becomes "0003". NROHASTA stays as typed, because it is only read as a number.
void FrmRenumera::TxtFields_LostFocus(int Index) {
    ui::TextBox* c = TxtFields[static_cast<size_t>(Index)];
    c->SetBackColor(ui::vbWhite);
    c->SetForeColor(ui::vbBlack);
    ChkElectronica->SetEnabled(TxtFields[kTC]->Text().trimmed().compare(QLatin1String("FP"), Qt::CaseInsensitive) ==
                               0);
    const UtilTexto util;
    if (Index == kNRO || Index == kNRO_D)
        c->SetText(vb::Format(vb::Variant(util.ValorEntero(c->Text())), QStringLiteral("00000000")));
    else if (Index == kSUC || Index == kSUC_D)
        c->SetText(vb::Format(vb::Variant(util.ValorEntero(c->Text())), QStringLiteral("0000")));
}

// KeyCode is passed on by reference, so SiguienteCampo can change the code that the box sees after
// the signal.
void FrmRenumera::TxtFields_KeyDown(int, int& KeyCode, int) {
    if (UtilControles::EsTeclaAceptar(KeyCode)) UtilControles::SiguienteCampo(KeyCode);
}

void FrmRenumera::TxtFields_KeyPress(int Index, int& KeyAscii) {
    UtilControles::FiltraTecla(TxtFields[static_cast<size_t>(Index)], KeyAscii);
}

// Proposes a destination key in three steps whose order matters: the letter is worked out from the
// tax conditions of the company and the account, the number is then requested with that letter,
// and the result is shown in the destination boxes. Sucursal, Numero and Letra are references, so
// the caller receives the values too.
void FrmRenumera::AsignarNumeroComprobante(const QString& TC, QString& Sucursal, QString& Numero, QString& Letra,
                                           const QString& Cuenta) {
    QString tc = TC;
    vb::RunTrapped(
        {
            [&] {
                const QString empresa = ModGlobal::Cfg(QStringLiteral("CONDIVA"));
                const QString cliente = ModGlobal::gDB->DatosTabla(QStringLiteral("MA_CUENTASADIC"), Cuenta.trimmed(),
                                                                   QStringLiteral("IVA"), QStringLiteral("Codigo"));
                Letra = ast::ObtieneLetraCpte(empresa, cliente);
            },
            [&] {
                bool modifica = false;
                ast::Obtener_Nro_Comprobante(tc, Sucursal, Numero, Letra, modifica, true, QString(), QString(), false);
            },
            [&] {
                const UtilTexto util;
                // Only the boxes get the padded text; the caller's Sucursal and Numero stay as the
                // numbering call left them.
                Campo(QStringLiteral("SUC_D"))
                    ->SetText(vb::Format(vb::Variant(util.ValorEntero(Sucursal)), QStringLiteral("0000")));
                Campo(QStringLiteral("NRO_D"))
                    ->SetText(vb::Format(vb::Variant(util.ValorEntero(Numero)), QStringLiteral("00000000")));
                Campo(QStringLiteral("LETRA_D"))->SetText(Letra.trimmed());
            },
        },
        [](const vb::VbError& e) {
            // The answer of the error treatment is handed back to RunTrapped, which runs the
            // steps.
            return ModGlobal::gDB->TratamientoErrores(e, std::nullopt, QStringLiteral("AsignarNumeroComprobante"));
        });
}
