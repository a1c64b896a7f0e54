// The "Resumen Z" window: its box list, its date, the counted cash and initial change, and the two
// summary buttons; the Z is confirmed first, and after it the pro-forma conversion program starts
// when the setting asks for it.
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
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Builds the dialog and runs the X and Z summaries from it. Mostrar loads the opener's values
// through Form_Load and then shows the window modally. Both summary buttons end in Resumen, which
// takes the box from the combo and hands the work to CierreAperturaCaja; only the Z also reads the
// two amounts and asks for confirmation. The position of each box in TxtFields is shared
// knowledge: 0 is the date, 1 the counted cash and 2 the initial change.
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
    const std::pair<const char*, const char*> importes[] = {{"EFECTIVOINFORMADO", "Efectivo &contado"},
                                                            {"CAMBIOINICIAL", "Cambio i&nicial"}};
    // The size is read before push_back, so each name and Index equals the box's position in
    // TxtFields, here 1 and 2. Form_Load and LeeArqueo address the boxes by those positions, so
    // this order must be kept.
    for (const auto& [tag, rotulo] : importes) {
        auto* caja = new ui::TextBox(this);
        caja->setObjectName(QStringLiteral("TxtFields_%1").arg(TxtFields.size()));
        caja->setProperty("Index", static_cast<int>(TxtFields.size()));
        caja->SetTag(QLatin1String(tag));
        caja->SetMaxLength(20);
        caja->setAlignment(Qt::AlignRight);
        TxtFields.push_back(caja);
        auto* etiqueta = new QLabel(QLatin1String(rotulo), this);
        // The buddy makes the ampersand in the label a shortcut to the box: Alt+C for the counted
        // cash, Alt+N for the initial change.
        etiqueta->setBuddy(caja);
        form->addRow(etiqueta, caja);
    }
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
    // Stays hidden until Form_Load knows whether there is a fiscal printer.
    chkFiscal->hide();
    v->addWidget(chkFiscal);
    cmdCierreX = new QPushButton(QStringLiteral("Imprimir totales del día (X)"), this);
    cmdCierreX->setObjectName(QStringLiteral("cmdCierreX"));
    v->addWidget(cmdCierreX);
    // Receives the addresses of CmdImprimir and cmdSalir, which are null until then, so it has to
    // run before the connects below.
    v->addWidget(FilaBotones(this,
                             {{&CmdImprimir, QStringLiteral("&Imprimir cierre (Z)"), QStringLiteral("CmdImprimir")},
                              {&cmdSalir, QStringLiteral("&Salir"), QStringLiteral("cmdSalir")}},
                             false));
    connect(cmdCierreX, &QPushButton::clicked, this, [this] { cmdCierreX_Click(); });
    connect(CmdImprimir, &QPushButton::clicked, this, [this] { CmdImprimir_Click(); });
    connect(cmdSalir, &QPushButton::clicked, this, [this] { cmdSalir_Click(); });
}

// The steps depend on each other in order: FhOperativa gets its fallback first, the date box is
// derived from it, and the stored amounts are then looked up with the text of that box.
void frmCierreZVentas::Form_Load() {
    using ModGlobal::gDB;
    const UtilTexto util;
    vb::RunIgnoringErrors({
        [&] {
            cmbCajas->Clear();
            // Filters by the station's own box, gCaja, so the combo offers no other. IdCaja only
            // decides whether that row is preselected.
            QString sql = QStringLiteral("SELECT * FROM V_TA_CAJAS WHERE IDCAJAS = ") +
                          ModGlobal::LiteralSQL(util.Rellena(ModGlobal::gCaja, 4));
            ado::Recordset rs;
            gDB->AbrirRecordset(sql, rs);
            while (rs.State() == ado::adStateOpen && !rs.EOF_()) {
                const QString codigo = util.TextoCampo(rs.Fields(QStringLiteral("idcajas")).Value).trimmed();
                // The code is repeated after 100 spaces, which push it out of sight, so that
                // Resumen can recover it from the last five characters. For code "1" those are
                // four spaces and "1", which trim to "1".
                cmbCajas->AddItem(codigo + QStringLiteral(" - ") +
                                  util.TextoCampo(rs.Fields(QStringLiteral("Descripcion")).Value).trimmed() +
                                  QString(100, QLatin1Char(' ')) + codigo);
                if (codigo == IdCaja.trimmed()) cmbCajas->SetListIndex(cmbCajas->ListCount() - 1);
                rs.MoveNext();
            }
            gDB->CierraRecordset(rs);
        },
        [&] {
            // Today's date comes from the server, not from the station's clock, and is used only
            // when the opener gave none.
            if (FhOperativa.trimmed().isEmpty())
                FhOperativa = ModGlobal::FechaHoraServidor().toString(QStringLiteral("dd/MM/yyyy"));
        },
        [&] { TxtFields[0]->SetText(CierreAperturaCaja::DiaOperativo(FhOperativa)); },
        [&] {
            // What an earlier Z of the box and day stored, to be counted again.
            const QString caja = util.Rellena(ModGlobal::gCaja, 4), dia = TxtFields[0]->Text();
            const vb::Currency contado = CierreAperturaCaja::ObtieneEfectivoInformado(caja, dia);
            const vb::Currency cambio = CierreAperturaCaja::ObtieneCambioInicial(caja, dia);
            // A stored zero shows as an empty box, and LeeArqueo reads an empty box back as zero,
            // so the two agree.
            TxtFields[1]->SetText(contado == vb::Currency() ? QString() : vb::CStr(contado));
            TxtFields[2]->SetText(cambio == vb::Currency() ? QString() : vb::CStr(cambio));
        },
    });
    // The value is set along with the visibility, so without a printer the hidden box is unticked
    // and Resumen passes no fiscal printer.
    const bool fiscal = Fiscal && Fiscal->HayImpresora();
    chkFiscal->setVisible(fiscal);
    chkFiscal->SetValue(fiscal ? 1 : 0);
}

// Box i fills destino[i - 1]. Empty text counts as zero, not as an error. When the second box is
// rejected the first amount has already been written, so Arqueo must not be used after a false
// result; Resumen returns at once.
bool frmCierreZVentas::LeeArqueo(CierreAperturaCaja::ArqueoCaja& Arqueo) {
    const UtilTexto util;
    vb::Currency* const destino[] = {&Arqueo.EfectivoInformado, &Arqueo.CambioInicial};
    for (size_t i = 1; i <= 2; ++i) {
        const QString texto = TxtFields[i]->Text().trimmed();
        if (texto.isEmpty()) {
            *destino[i - 1] = vb::Currency();
            continue;
        }
        if (!vb::IsNumeric(vb::Variant(texto))) {
            ui::MsgBox(QStringLiteral("Ingrese un importe, por ejemplo 1234,56"), ui::vbCritical,
                       QStringLiteral("Aviso al operador"));
            vb::RunIgnoringErrors({[&] { TxtFields[i]->setFocus(); }});
            return false;
        }
        *destino[i - 1] = util.TextoACurrency(texto);
    }
    return true;
}

// Both ways out before the summary, a bad amount and an unconfirmed question, belong to the Z. The
// X goes straight to ImprimeCierreZ and passes no cash count.
void frmCierreZVentas::Resumen(bool EsCierreZ) {
    const bool porPantalla = chkPorPantalla->Value() == 1;
    // Replaces the opener's IdCaja with the code hidden at the end of the chosen item, filled
    // again to four characters.
    IdCaja = UtilTexto().Rellena(cmbCajas->Text().right(5).trimmed(), 4);
    InformesFiscales* fiscal = Fiscal && chkFiscal->Value() == 1 ? Fiscal : nullptr;
    CierreAperturaCaja::ArqueoCaja arqueo;
    if (EsCierreZ) {
        if (!LeeArqueo(arqueo)) return;
        // The Z closes the box for the day: no more sales on it from this box.
        const QString pregunta = QStringLiteral("¿Confirma el cierre Z de la caja ") +
                                 UtilTexto().Rellena(ModGlobal::gCaja, 4).trimmed() + QStringLiteral(" del día ") +
                                 TxtFields[0]->Text() +
                                 QStringLiteral("?\nDespués del cierre la caja no podrá vender con esa fecha.");
        // The second button, No, is the default, so pressing Enter by reflex does not close the
        // box. Anything but Yes leaves without a summary.
        if (ui::MsgBox(pregunta, ui::vbQuestion | ui::vbYesNo | ui::vbDefaultButton2, QStringLiteral("Resumen Z")) !=
            ui::vbYes)
            return;
    }
    CierreAperturaCaja::ImprimeCierreZ(EsCierreZ, IdCaja, TxtFields[0]->Text(), porPantalla, fiscal,
                                       EsCierreZ ? &arqueo : nullptr);
    // An X stops here without reading the setting; the conversion program is launched only after a
    // Z.
    if (!EsCierreZ || !ModGlobal::CfgEsSI(QStringLiteral("CONVIERTE_AUTO_FPFC_CIERRE"))) return;
    QString modo = QStringLiteral("CONVERTIRFP_AUTO");
    qint64 pid = 0;
    ModGlobal::MenuExes(QStringLiteral("SHELL:") + UtilTexto().TerminaCarpeta(errorlog::CarpetaPrograma()) +
                            QStringLiteral("VU_VAZEZADO.EXE"),
                        modo, pid);
}

void frmCierreZVentas::cmdCierreX_Click() { Resumen(false); }
void frmCierreZVentas::CmdImprimir_Click() { Resumen(true); }
// Hiding a dialog ends its exec(), so Mostrar returns to the opener while the object and its
// values remain.
void frmCierreZVentas::cmdSalir_Click() { hide(); }

void frmCierreZVentas::Mostrar() {
    Form_Load();
    ui::Op().ShowModal(QStringLiteral("frmCierreZVentas"), this, [this] { return exec(); });
}
