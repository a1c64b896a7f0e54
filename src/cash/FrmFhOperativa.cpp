// The operating-date window: the proposal, the date rules and warnings, the accept button.
#include "cash/FrmFhOperativa.h"
#include "cash/CierreAperturaCaja.h"
#include "platform/ui/VbColor.h"
#include <QKeyEvent>
#include "common/ModGlobal_Formulario.h"
#include "common/ModGlobal_Globales.h"
#include "common/ModGlobal_Objetos.h"
#include "common/ModGlobal_Servidor.h"
#include "common/UtilObjetos.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_Inicio.h"
#include "data/ModGlobal_SQL.h"
#include "data/ModGlobal_Terminar.h"
#include "platform/db/Ado.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/Regional.h"
#include "platform/vb/VbError.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {

using ModGlobal::gDB;
using ModGlobal::LiteralSQL;

constexpr int kErrorElementoInexistente = 340;

QString Dia(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }
bool EsFecha(const QString& t) { return vb::IsDate(vb::Variant(t)); }
QDate FechaDe(const QString& t) { return vb::CDate(vb::Variant(t)).date(); }

// The open days of V_MV_COMANDACAB this station's box can still close: a day its own Z closed
// stays open only for the boxes that have not closed it yet.
QString DiasAbiertosDeLaCaja() {
    return QStringLiteral("(c.CERRADA IS NULL OR c.CERRADA = 0) AND NOT EXISTS (SELECT 1 FROM V_MV_CIERRECAJA r WHERE "
                          "r.IdCaja = ") +
           LiteralSQL(UtilTexto().Rellena(ModGlobal::gCaja, 4)) +
           QStringLiteral(" AND r.FechaOperativa = c.FECHA AND NOT r.FECHACIERRE IS NULL)");
}

QDate MaximaFecha(QString sql) {
    ado::Recordset rs;
    gDB->AbrirRecordset(sql, rs);
    QDate fecha;
    if (rs.State() == ado::adStateOpen && !rs.EOF_()) {
        const vb::Variant v = rs.Fields(QStringLiteral("FECHA")).Value;
        if (!vb::IsNull(v) && !vb::IsEmpty(v)) fecha = vb::CDate(v).date();
    }
    gDB->CierraRecordset(rs);
    return fecha;
}

// The accepted day's row, when it has none. Another station may insert the same day first: its
// refusal of the key passes silently.
void AltaDelDia(const QDate& fecha) {
    if (gDB->ExisteEnTabla(QStringLiteral("V_MV_COMANDACAB"), QString(), QString(), nullptr, ado::adBSTR,
                           QStringLiteral("FECHA = ") + LiteralSQL(Dia(fecha))))
        return;
    QString alta = QStringLiteral("INSERT INTO V_MV_COMANDACAB (FECHA) VALUES (") + LiteralSQL(Dia(fecha)) + QLatin1Char(')');
    gDB->EjecutaConsultaSQL(alta);
}

}  // namespace

FrmFhOperativa::FrmFhOperativa(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmFhOperativa"));
    setWindowTitle(QStringLiteral("Fecha Operativa"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* h = new QHBoxLayout(this);
    h->addWidget(new QLabel(QStringLiteral("Fecha Operativa"), this));
    auto* caja = new ui::TextBox(this);
    caja->setObjectName(QStringLiteral("TxtFields_0"));
    caja->setProperty("Index", 0);
    caja->SetDataField(QStringLiteral("FHOPERATIVA"));
    caja->SetTag(QStringLiteral("fecha"));
    caja->SetMaxLength(10);
    TxtFields.push_back(caja);
    h->addWidget(caja);
    CmdSearch = new QPushButton(QStringLiteral("&Continuar"), this);
    CmdSearch->setObjectName(QStringLiteral("CmdSearch"));
    CmdSearch->setToolTip(QStringLiteral("Continuar"));
    CmdSearch->setAutoDefault(false);
    h->addWidget(CmdSearch);
    CmdSearch->installEventFilter(this);
    connect(CmdSearch, &QPushButton::clicked, this, [this] { CmdSearch_Click(); });
    connect(caja, &ui::TextBox::KeyDown, this, [this](int& k, int s) { TxtFields_KeyDown(0, k, s); });
    connect(caja, &ui::TextBox::KeyPress, this, [this](int& k) { TxtFields_KeyPress(0, k); });
    connect(caja, &ui::TextBox::LostFocus, this, [this] { TxtFields_LostFocus(0); });
}

// Enter in the box checks the date and moves to "Continuar"; the button is no default button (so
// that Enter in the box does not press it too), so Enter on the focused button presses it here.
bool FrmFhOperativa::eventFilter(QObject* watched, QEvent* event) {
    if (watched == CmdSearch && event->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(event)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            CmdSearch->click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void FrmFhOperativa::Form_Load() {
    cargado_ = true;
    UtilTexto().PreparaFormulario(this, 0);
    TxtFields[0]->SetText(UltimaFecha().toString(vb::Regional().ShortDate));
    ModGlobal::AplicaSkin(this);
}

// The day left open by this box (it must be closed before another), else today, or tomorrow once
// today's Z is done. The date of the last sale is no proposal of its own: a voucher stored
// outside an operating day (older data, another work mode) opened no day that a Z could close.
// The day's row is written when a date is accepted, not when one is proposed.
QDate FrmFhOperativa::UltimaFecha() {
    QDate candidato = MaximaFecha(QStringLiteral("SELECT MAX(c.FECHA) AS FECHA FROM V_MV_COMANDACAB c WHERE ") +
                                  DiasAbiertosDeLaCaja());
    if (!candidato.isValid()) {
        candidato = ModGlobal::FechaHoraServidor().date();
        if (CierreAperturaCaja::CajaCerrada(ModGlobal::gCaja, Dia(candidato))) candidato = candidato.addDays(1);
    }
    return candidato;
}

void FrmFhOperativa::ValidaFhOperativa() {
    const QDate fecha = FechaDe(TxtFields[0]->Text());
    const QString literal = LiteralSQL(Dia(fecha));
    const QString cierreVentas = ModGlobal::Cfg(QStringLiteral("CIERREVENTAS"));
    if (EsFecha(cierreVentas.trimmed()) && fecha <= FechaDe(cierreVentas.trimmed())) {
        ui::MsgBox(QStringLiteral("La fecha operativa ingresada debe ser mayor al cierre de ventas: ") + cierreVentas,
                   ui::vbInformation, QStringLiteral("Aviso al Usuario"));
        mHayError = true;
        return;
    }
    ado::Recordset cerrado;
    if (gDB->ExisteEnTablaST(QStringLiteral("V_MV_COMANDACAB"), QString(), QString(), &cerrado, ado::adBSTR,
                             QStringLiteral("FECHA = ") + literal + QStringLiteral(" AND CERRADA = 1"), true)) {
        const UtilTexto util;
        ui::MsgBox(QStringLiteral("La fecha operativa ingresada se encuentra cerrada!!!\n\nDatos de Cierre:\nUsuario: ") +
                       util.TextoCampo(cerrado.Fields(QStringLiteral("USUARIO")).Value) + QStringLiteral("\nFecha: ") +
                       util.TextoCampo(cerrado.Fields(QStringLiteral("FECHAHORA")).Value),
                   ui::vbCritical, QStringLiteral("Atención"));
        gDB->CierraRecordset(cerrado);
        mHayError = true;
        return;
    }
    gDB->CierraRecordset(cerrado);
    // The day still open for other boxes, but this box's Z is done: it sells on it no more.
    if (CierreAperturaCaja::CajaCerrada(ModGlobal::gCaja, Dia(fecha))) {
        ui::MsgBox(QStringLiteral("La caja ") + ModGlobal::gCaja.trimmed() +
                       QStringLiteral(" ya hizo el cierre Z de la fecha operativa ingresada!!!"),
                   ui::vbCritical, QStringLiteral("Atención"));
        mHayError = true;
        return;
    }

    const QDateTime ahora = ModGlobal::FechaHoraServidor();
    QDate abierto = MaximaFecha(QStringLiteral("SELECT MAX(c.FECHA) AS FECHA FROM V_MV_COMANDACAB c WHERE ") +
                                DiasAbiertosDeLaCaja() + QStringLiteral(" AND c.FECHA <> ") + literal);
    // No day left open: today stands for it, unless this box's Z of today is done (a later day is
    // then the next one, no day to close first).
    if (!abierto.isValid() && !CierreAperturaCaja::CajaCerrada(ModGlobal::gCaja, Dia(ahora.date()))) abierto = ahora.date();
    if (abierto.isValid() && fecha > abierto)
        ui::MsgBox(QStringLiteral("Antes de abrir una nueva fecha operativa debe cerrar el dia ") + Dia(abierto) +
                       QStringLiteral("!!!\n\n"),
                   ui::vbCritical, QStringLiteral("AVISO AL OPERADOR"));

    QString sql = QStringLiteral("SELECT MAX(FECHAHORA) AS FECHAHORA FROM V_MV_COMANDACAB");
    ado::Recordset rs;
    gDB->AbrirRecordset(sql, rs);
    if (rs.State() == ado::adStateOpen && !rs.EOF_()) {
        const vb::Variant v = rs.Fields(QStringLiteral("FECHAHORA")).Value;
        if (!vb::IsNull(v) && !vb::IsEmpty(v) && vb::DateDiff(QStringLiteral("h"), vb::CDate(v), ahora) > 24)
            ui::MsgBox(QStringLiteral(" El ultimo cierre de caja se realizo hace mas de 24 horas,  se recomienda realizar "
                                      "el cierre de caja \n\n Ultimo cierre: ") +
                           UtilTexto().TextoCampo(v) + QStringLiteral("\n Dato Actual: ") +
                           UtilTexto().TextoCampo(vb::Variant(ahora)),
                       ui::vbCritical, QStringLiteral("AVISO AL OPERADOR"));
    }
    gDB->CierraRecordset(rs);
}

void FrmFhOperativa::CampoValida(ui::TextBox* Texto) {
    bool invalida = false;
    vb::RunTrapped(
        {
            [&] { mHayError = false; },
            [&] {
                if (Texto->DataField().trimmed().compare(QLatin1String("FHOPERATIVA"), Qt::CaseInsensitive) != 0) return;
                if (!EsFecha(Texto->Text())) {
                    mHayError = true;
                    invalida = true;
                    return;
                }
                ValidaFhOperativa();
            },
        },
        [](const vb::VbError& e) {
            if (e.Number == kErrorElementoInexistente) return static_cast<int>(vb::TrapIgnore);
            const int r = gDB->TratamientoErrores(e, std::nullopt, QStringLiteral("CAMPO_VALIDA"));
            return r == vb::TrapRetry || r == vb::TrapIgnore ? r : static_cast<int>(vb::TrapAbort);
        });
    if (invalida)
        ui::MsgBox(QStringLiteral("La Fecha Ingresada no es válida!!!"), ui::vbCritical, QStringLiteral("Aviso al operador..."));
}

void FrmFhOperativa::CmdSearch_Click() {
    const QString texto = TxtFields[0]->Text();
    if (!EsFecha(texto)) {
        ui::MsgBox(QStringLiteral("FECHA INCORRECTA"));
        return;
    }
    ValidaFhOperativa();
    if (mHayError) {
        mHayError = false;
        return;
    }
    // Only an accepted date becomes the operating date, and only it opens a day.
    AltaDelDia(FechaDe(texto));
    ModGlobal::gFechaOperativa = texto;
    mAceptada = true;
    hide();
}

void FrmFhOperativa::TxtFields_KeyDown(int Index, int& KeyCode, int) {
    if (!UtilControles::EsTeclaAceptar(KeyCode)) return;
    CampoValida(TxtFields[static_cast<size_t>(Index)]);
    if (!mHayError) UtilControles::SiguienteCampo(KeyCode, TxtFields[static_cast<size_t>(Index)]);
}

void FrmFhOperativa::TxtFields_KeyPress(int Index, int& KeyAscii) {
    vb::RunIgnoringErrors({[&] { UtilControles::FiltraTecla(TxtFields[static_cast<size_t>(Index)], KeyAscii); }});
}

void FrmFhOperativa::TxtFields_LostFocus(int Index) {
    ui::TextBox* caja = TxtFields[static_cast<size_t>(Index)];
    caja->SetBackColor(ui::vbWhite);
    caja->SetForeColor(0);
}

void FrmFhOperativa::Mostrar() {
    if (!cargado_) Form_Load();
    ui::Op().ShowModal(QStringLiteral("FrmFhOperativa"), this, [this] { return exec(); });
}

bool FrmFhOperativa::MuestraAlInicio(QWidget* parent) {
    FrmFhOperativa ventana(parent);
    ventana.Mostrar();
    if (ventana.mAceptada) return true;
    ModGlobal::TerminaAplicacion();
    ModGlobal::TerminaPrograma();
    return false;
}
