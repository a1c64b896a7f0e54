// The station work-mode dialog: reads and writes the per-computer settings of the mode, the
// usual voucher type and the folder of the electronic-voucher report files.
#include "voucher/inicio/frmModoTrabajo.h"
#include "common/UtilObjetos.h"
#include "voucher/inicio/FrmMvVentas_Modos.h"
#include "common/UtilSistema.h"
#include "common/UtilTexto.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_Errores.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Operator.h"
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
using ModGlobal::Cfg;
QString Equipo() { return UtilSistema().NombreEquipo().toUpper(); }
QString ClaveCpte() { return voucher::ClaveCpteEstacion(UtilSistema().NombreEquipo()); }
QString ClaveRuta() { return Equipo().trimmed() + QStringLiteral("_RUTA_FORMULARIOS_EFACTURA"); }
}  // namespace

frmModoTrabajo::frmModoTrabajo(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmModoTrabajo"));
    setWindowTitle(QStringLiteral("Configuración modo de trabajo "));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* v = new QVBoxLayout(this);

    auto* modo = new QGroupBox(QStringLiteral("Modo de trabajo para este equipo"), this);
    auto* mv = new QVBoxLayout(modo);
    lblcfggral = new ui::Label(modo);
    mv->addWidget(lblcfggral);
    const char* modos[] = {"Modo PUNTO DE VENTA", "Modo completo", "Tomar configuración general"};
    auto* grupoModo = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        optmodo[i] = new ui::OptionButton(modo);
        optmodo[i]->SetCaption(QString::fromUtf8(modos[i]));
        grupoModo->addButton(optmodo[i]);
        mv->addWidget(optmodo[i]);
    }
    v->addWidget(modo);

    auto* tc = new QHBoxLayout();
    tc->addWidget(new QLabel(QStringLiteral("Tipo de comprobante habitual"), this));
    const char* tipos[] = {"TK", "FP", "eFC", "RM"};
    for (int i = 0; i < 4; ++i) {
        OptTC2[i] = new QPushButton(QLatin1String(tipos[i]), this);
        OptTC2[i]->setCheckable(true);
        OptTC2[i]->setAutoExclusive(true);
        connect(OptTC2[i], &QPushButton::clicked, this, [this, i] { OptTC2_Click(i); });
        tc->addWidget(OptTC2[i]);
    }
    txtCpteDef = new ui::TextBox(this);
    txtCpteDef->setMaximumWidth(80);
    tc->addWidget(txtCpteDef);
    v->addLayout(tc);

    auto* formato = new QGroupBox(QStringLiteral("Formato de impresión "), this);
    auto* fh = new QHBoxLayout(formato);
    auto* grupoFormato = new QButtonGroup(this);
    OptA4 = new ui::OptionButton(formato);
    OptA4->SetCaption(QStringLiteral("A4"));
    Opt58 = new ui::OptionButton(formato);
    Opt58->SetCaption(QStringLiteral("58MM"));
    Opt80 = new ui::OptionButton(formato);
    Opt80->SetCaption(QStringLiteral("80MM"));
    OptPersonalizado = new ui::OptionButton(formato);
    OptPersonalizado->SetCaption(QStringLiteral("Personalizado"));
    for (ui::OptionButton* o : {OptA4, Opt58, Opt80, OptPersonalizado}) {
        grupoFormato->addButton(o);
        fh->addWidget(o);
    }
    v->addWidget(formato);

    v->addWidget(FilaBotones(this,
                             {{&cmdAceptar, QStringLiteral("&Aceptar"), QString()},
                              {&cmdCancelar, QStringLiteral("&Cancelar"), QString()}},
                             true));
    connect(cmdAceptar, &QPushButton::clicked, this, [this] { CmdAceptar_Click(); });
    connect(cmdCancelar, &QPushButton::clicked, this, [this] { CmdCancelar_Click(); });
}

void frmModoTrabajo::Form_Load() {
    cargado_ = true;
    const QString modo = Cfg(voucher::ClaveModoTpv(Equipo())).trimmed();
    if (modo.compare(QLatin1String("P"), Qt::CaseInsensitive) == 0)
        optmodo[0]->SetValue(true);
    else if (modo.compare(QLatin1String("N"), Qt::CaseInsensitive) == 0)
        optmodo[1]->SetValue(true);
    else
        optmodo[2]->SetValue(true);
    txtCpteDef->SetText(Cfg(ClaveCpte()).trimmed());
    if (Cfg(QStringLiteral("FormatoImpresionEfactura")).trimmed().isEmpty())
        ModGlobal::GrabaCfg(QStringLiteral("FormatoImpresionEfactura"), QStringLiteral("PERSONALIZADO"));
    if (Cfg(QStringLiteral("FormatoImpresionEfactura")).compare(QLatin1String("PERSONALIZADO"), Qt::CaseInsensitive) != 0) {
        const QString ruta = Cfg(QStringLiteral("RUTA_FORMULARIOS_EFACTURA"));
        if (ruta.contains(QLatin1String("80"), Qt::CaseInsensitive))
            Opt80->SetValue(true);
        else if (ruta.contains(QLatin1String("58"), Qt::CaseInsensitive))
            Opt58->SetValue(true);
        else
            OptA4->SetValue(true);
    } else {
        OptPersonalizado->SetValue(true);
    }
    const bool general = ModGlobal::CfgEsSI(QStringLiteral("ModoTPVConsFinal"));
    lblcfggral->SetCaption(QStringLiteral("Configuración General Modo : ") +
                           (general ? QStringLiteral("PUNTO DE VENTA") : QStringLiteral("NORMAL")));
}

void frmModoTrabajo::OptTC2_Click(int Index) {
    if (OptTC2[static_cast<size_t>(Index)]->isChecked()) txtCpteDef->SetText(OptTC2[static_cast<size_t>(Index)]->text());
}

void frmModoTrabajo::CmdAceptar_Click() {
    const QString modo = optmodo[0]->Value() ? QStringLiteral("P") : optmodo[1]->Value() ? QStringLiteral("N") : QString();
    ModGlobal::GrabaCfg(voucher::ClaveModoTpv(Equipo()), modo);
    ModGlobal::GrabaCfg(ClaveCpte(), txtCpteDef->Text().trimmed());
    QString carpeta = UtilTexto().TerminaCarpeta(errorlog::CarpetaPrograma());
    if (Opt80->Value())
        carpeta += QStringLiteral("RPTS_EFACTURA80MM/");
    else if (Opt58->Value())
        carpeta += QStringLiteral("RPTS_EFACTURA58MM/");
    else if (OptA4->Value())
        carpeta += QStringLiteral("RPTS_EFACTURA/");
    else {
        hide();
        return;
    }
    ModGlobal::GrabaCfg(ClaveRuta(), carpeta);
    hide();
}

void frmModoTrabajo::CmdCancelar_Click() { hide(); }

void frmModoTrabajo::Mostrar(frmModoTrabajo& dialogo) {
    if (!dialogo.Cargado()) dialogo.Form_Load();
    ui::Op().ShowModal(QStringLiteral("frmModoTrabajo"), &dialogo, [&dialogo] { return dialogo.exec(); });
}
