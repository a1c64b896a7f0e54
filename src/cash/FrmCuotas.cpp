#include "FrmCuotas.h"
#include "common/ModGlobal_Formatos.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilObjetos.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_SQL.h"
#include "platform/db/Ado.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Conversions.h"
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

using vb::Currency;

namespace {

const UtilTexto kTexto;

QString Formato(Currency c) { return ModGlobal::FmtMoneda(vb::CStr(c), vb::Variant(-1), false); }

}  // namespace

FrmCuotas::FrmCuotas(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmCuotas"));
    setWindowTitle(QStringLiteral("Cuotas"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* v = new QVBoxLayout(this);
    LblTarjeta = new ui::Label(this);
    LblTarjeta->setObjectName(QStringLiteral("LblTarjeta"));
    v->addWidget(LblTarjeta);
    auto* form = new QFormLayout();
    const std::vector<std::pair<const char*, const char*>> cajas{
        {"CUOTAS", "Cuotas"},       {"IMPORTE", "Importe"},      {"TOTAL", "Total"},
        {"PERCEPCIONES", "Percepciones"}, {"SOCIO", "Nro. Tarjeta / Socio"}, {"CUPONNRO", "Cupón"},
        {"AUTORIZACION", "Autorización"}, {"RECARGO", "Recargo"}};
    const std::vector<int> orden{2, 3, 0, 7, 1, 4, 5, 6};
    for (size_t i = 0; i < cajas.size(); ++i) {
        auto* c = new ui::TextBox(this);
        c->setObjectName(QStringLiteral("TxtFields_%1").arg(i));
        c->SetDataField(QString::fromLatin1(cajas[i].first));
        TxtFields.push_back(c);
    }
    for (int i : orden)
        form->addRow(QString::fromUtf8(cajas[static_cast<size_t>(i)].second), TxtFields[static_cast<size_t>(i)]);
    // The figures are shown, not typed: Enter and Tab go from the instalments to the card data.
    for (int i : {1, 2, 3, 7}) {
        TxtFields[static_cast<size_t>(i)]->SetLocked(true);
        TxtFields[static_cast<size_t>(i)]->setFocusPolicy(Qt::ClickFocus);
    }
    for (int i : {4, 5, 6}) TxtFields[static_cast<size_t>(i)]->setMaxLength(20);
    v->addLayout(form);
    v->addWidget(FilaBotones(this,
                             {{&CmdAceptar, QStringLiteral("[F2] Aceptar"), QStringLiteral("CmdAceptar")},
                              {&CmdCancelar, QStringLiteral("[ESC] Cancelar"), QStringLiteral("CmdCancelar")}},
                             false));
    connect(CmdAceptar, &QPushButton::clicked, this, [this] { CmdAceptar_Click(); });
    connect(CmdCancelar, &QPushButton::clicked, this, [this] { CmdCancelar_Click(); });
    connect(TxtFields[0], &QLineEdit::textChanged, this, [this] { Calcula(); });
    for (size_t i = 0; i < TxtFields.size(); ++i) {
        const int indice = static_cast<int>(i);
        connect(TxtFields[i], &ui::TextBox::KeyDown, this,
                [this, indice](int& KeyCode, int Shift) { TxtFields_KeyDown(indice, KeyCode, Shift); });
    }
}

void FrmCuotas::Form_Load() {
    mPlanes.clear();
    mCuentaCargada = pCuenta;
    mCargada = true;
    LblTarjeta->SetCaption(QStringLiteral("TARJETA DE CREDITO ") + pCuenta);
    QString sql = QStringLiteral("SELECT * FROM TA_MONEDAS_BILLETE WHERE CUENTA = ") + ModGlobal::LiteralSQL(pCuenta) +
                  QStringLiteral(" ORDER BY DENOMINACION");
    ado::Recordset rs;
    ModGlobal::gDB->AbrirRecordset(sql, rs);
    while (rs.State() == ado::adStateOpen && !rs.EOF_()) {
        mPlanes.emplace_back(kTexto.TextoADouble(kTexto.TextoCampo(rs.Fields(QStringLiteral("Denominacion")).Value)),
                             kTexto.TextoADouble(kTexto.TextoCampo(rs.Fields(QStringLiteral("Recargo")).Value)));
        rs.MoveNext();
    }
    ModGlobal::gDB->CierraRecordset(rs);
    TxtFields[2]->SetText(Formato(pTotalTjt));
    TxtFields[3]->SetText(Formato(pTotalPer));
    Calcula();
}

void FrmCuotas::Calcula() {
    if (!mCargada || mCuentaCargada != pCuenta) Form_Load();
    const QString cuotas = TxtFields[0]->Text().trimmed();
    double porcentaje = 0;
    // Instalments typed as text find no plan.
    if (kTexto.EsNumerico(cuotas)) {
        const double n = kTexto.TextoADouble(cuotas);
        for (const auto& [denominacion, recargo] : mPlanes)
            if (denominacion >= n) {
                porcentaje = recargo;
                break;
            }
    }
    Currency base = pTotalTjt;
    if (ModGlobal::EsSI(ModGlobal::Cfg(QStringLiteral("NoIncluirPercepcionEnCoefTJT")).trimmed()))
        base = pTotalTjt - pTotalPer;
    const QString recargo = ModGlobal::FmtMoneda(vb::CStr(Currency::FromDouble(base.ToDouble() * porcentaje / 100)),
                                                 vb::Variant(-1), false);
    TxtFields[7]->SetText(recargo);
    TxtFields[1]->SetText(Formato(pTotalTjt + kTexto.TextoACurrency(recargo)));
}

bool FrmCuotas::CampoValida(ui::TextBox* Texto) {
    if (Texto != TxtFields[0]) return true;
    QString mensaje;
    const QString cuotas = Texto->Text().trimmed();
    const double n = kTexto.TextoADouble(cuotas);
    if (n <= 0) {
        mensaje = QStringLiteral("Debe ingresar un valor mayor a cero!!!");
    } else {
        bool hay = false;
        for (const auto& plan : mPlanes) hay = hay || plan.first >= n;
        if (!hay) mensaje = QStringLiteral("Cantidad de Cuotas incorrecto");
    }
    if (mensaje.isEmpty()) return true;
    ui::MsgBox(mensaje, ui::vbCritical, QStringLiteral("Aviso al operador..."));
    return false;
}

void FrmCuotas::TxtFields_KeyDown(int Index, int& KeyCode, int /*Shift*/) {
    if (!UtilControles::EsTeclaAceptar(KeyCode)) return;
    ui::TextBox* caja = TxtFields.at(static_cast<size_t>(Index));
    if (!CampoValida(caja)) return;
    // The authorisation is the last box the operator types: Enter there accepts.
    if (caja == TxtFields[6]) {
        KeyCode = 0;
        CmdAceptar_Click();
        return;
    }
    UtilControles::SiguienteCampo(KeyCode, caja);
}

void FrmCuotas::CmdAceptar_Click() {
    pAceptar = true;
    pRecargoTjt = kTexto.TextoACurrency(TxtFields[7]->Text());
    hide();
}

void FrmCuotas::CmdCancelar_Click() {
    pAceptar = false;
    pRecargoTjt = Currency();
    hide();
}

void FrmCuotas::reject() { CmdCancelar_Click(); }

void FrmCuotas::showEvent(QShowEvent* event) {
    Form_Load();
    QDialog::showEvent(event);
    TxtFields[0]->setFocus(Qt::OtherFocusReason);
}

void FrmCuotas::keyPressEvent(QKeyEvent* event) {
    if (ui::VbKeyCode(event) == ui::vbKeyF2) {
        CmdAceptar_Click();
        return;
    }
    if (ui::VbKeyCode(event) == ui::vbKeyReturn) return;
    QDialog::keyPressEvent(event);
}
