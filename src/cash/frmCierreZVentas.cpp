// The "Resumen Z" window: its box list, its date and the two summary buttons; after a Z the
// pro-forma conversion program starts when the setting asks for it.
#include "cash/frmCierreZVentas.h"
#include "cash/CierreAperturaCaja.h"
#include "cash/InformesFiscales.h"
#include "common/ModGlobal_Globales.h"
#include "common/ModGlobal_Objetos.h"
#include "common/ModGlobal_Servidor.h"
#include "common/UtilObjetos.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_Errores.h"
#include "data/ModGlobal_SQL.h"
#include "lookup/ModGlobal_MenuExes.h"
#include "platform/db/Ado.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/VbError.h"
#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

frmCierreZVentas::frmCierreZVentas(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmCierreZVentas"));
    setWindowTitle(QStringLiteral("Resumen Z"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* v = new QVBoxLayout(this);
    Label3 = new ui::Label(this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->SetCaption(QStringLiteral("Imprimir Resumen Z"));
    Label3->setAlignment(Qt::AlignCenter);
    QFont grande = Label3->font();
    grande.setPointSizeF(grande.pointSizeF() * 1.5);
    grande.setBold(true);
    Label3->setFont(grande);
    v->addWidget(Label3);
    auto* form = new QFormLayout();
    auto* fecha = new ui::TextBox(this);
    fecha->setObjectName(QStringLiteral("TxtFields_0"));
    fecha->setProperty("Index", 0);
    fecha->SetTag(QStringLiteral("FECHA"));
    fecha->SetMaxLength(10);
    fecha->SetEnabled(false);
    TxtFields.push_back(fecha);
    form->addRow(QStringLiteral("Fecha"), fecha);
    cmbCajas = new ui::ComboBox(this);
    cmbCajas->setObjectName(QStringLiteral("cmbCajas"));
    cmbCajas->SetStyle(ui::vbComboDropdownList);
    form->addRow(QStringLiteral("Caja"), cmbCajas);
    v->addLayout(form);
    chkPorPantalla = new ui::CheckBox(this);
    chkPorPantalla->setObjectName(QStringLiteral("chkPorPantalla"));
    chkPorPantalla->SetCaption(QStringLiteral("Por Pantalla"));
    v->addWidget(chkPorPantalla);
    chkFiscal = new ui::CheckBox(this);
    chkFiscal->setObjectName(QStringLiteral("chkFiscal"));
    chkFiscal->SetCaption(QStringLiteral("También en el controlador fiscal"));
    chkFiscal->hide();
    v->addWidget(chkFiscal);
    cmdCierreX = new QPushButton(QStringLiteral("Imprimir totales del día (X)"), this);
    cmdCierreX->setObjectName(QStringLiteral("cmdCierreX"));
    v->addWidget(cmdCierreX);
    v->addWidget(FilaBotones(this,
                             {{&CmdImprimir, QStringLiteral("&Imprimir cierre (Z)"), QStringLiteral("CmdImprimir")},
                              {&cmdSalir, QStringLiteral("&Salir"), QStringLiteral("cmdSalir")}},
                             false));
    connect(cmdCierreX, &QPushButton::clicked, this, [this] { cmdCierreX_Click(); });
    connect(CmdImprimir, &QPushButton::clicked, this, [this] { CmdImprimir_Click(); });
    connect(cmdSalir, &QPushButton::clicked, this, [this] { cmdSalir_Click(); });
}

void frmCierreZVentas::Form_Load() {
    using ModGlobal::gDB;
    const UtilTexto util;
    vb::RunIgnoringErrors({
        [&] {
            cmbCajas->Clear();
            QString sql = QStringLiteral("SELECT * FROM V_TA_CAJAS WHERE IDCAJAS = ") +
                          ModGlobal::LiteralSQL(util.Rellena(ModGlobal::gCaja, 4));
            ado::Recordset rs;
            gDB->AbrirRecordset(sql, rs);
            while (rs.State() == ado::adStateOpen && !rs.EOF_()) {
                const QString codigo = util.TextoCampo(rs.Fields(QStringLiteral("idcajas")).Value).trimmed();
                cmbCajas->AddItem(codigo + QStringLiteral(" - ") +
                                  util.TextoCampo(rs.Fields(QStringLiteral("Descripcion")).Value).trimmed() +
                                  QString(100, QLatin1Char(' ')) + codigo);
                if (codigo == IdCaja.trimmed()) cmbCajas->SetListIndex(cmbCajas->ListCount() - 1);
                rs.MoveNext();
            }
            gDB->CierraRecordset(rs);
        },
        [&] {
            if (FhOperativa.trimmed().isEmpty())
                FhOperativa = ModGlobal::FechaHoraServidor().toString(QStringLiteral("dd/MM/yyyy"));
        },
        [&] { TxtFields[0]->SetText(CierreAperturaCaja::DiaOperativo(FhOperativa)); },
    });
    const bool fiscal = Fiscal && Fiscal->HayImpresora();
    chkFiscal->setVisible(fiscal);
    chkFiscal->SetValue(fiscal ? 1 : 0);
}

void frmCierreZVentas::Resumen(bool EsCierreZ) {
    const bool porPantalla = chkPorPantalla->Value() == 1;
    IdCaja = UtilTexto().Rellena(cmbCajas->Text().right(5).trimmed(), 4);
    InformesFiscales* fiscal = Fiscal && chkFiscal->Value() == 1 ? Fiscal : nullptr;
    CierreAperturaCaja::ImprimeCierreZ(EsCierreZ, IdCaja, TxtFields[0]->Text(), porPantalla, fiscal);
    if (!EsCierreZ || !ModGlobal::CfgEsSI(QStringLiteral("CONVIERTE_AUTO_FPFC_CIERRE"))) return;
    QString modo = QStringLiteral("CONVERTIRFP_AUTO");
    qint64 pid = 0;
    ModGlobal::MenuExes(QStringLiteral("SHELL:") + UtilTexto().TerminaCarpeta(errorlog::CarpetaPrograma()) +
                            QStringLiteral("VU_VAZEZADO.EXE"),
                        modo, pid);
}

void frmCierreZVentas::cmdCierreX_Click() { Resumen(false); }
void frmCierreZVentas::CmdImprimir_Click() { Resumen(true); }
void frmCierreZVentas::cmdSalir_Click() { hide(); }

void frmCierreZVentas::Mostrar() {
    Form_Load();
    ui::Op().ShowModal(QStringLiteral("frmCierreZVentas"), this, [this] { return exec(); });
}
