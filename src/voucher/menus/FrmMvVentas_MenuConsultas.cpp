// The queries menu of the voucher window: the customer lookup, the customer from the tax
// agency's registry, the customer's debt, the last prices of the line's article (one taken as its
// price), its stock card, the master article base, the program of the last vouchers issued and
// the electronic-voucher numbering check, and the mails that could not be sent.
#include "voucher/FrmMvVentas.h"
#include "articles/FrmArtAlta.h"
#include "common/ModGlobal_Globales.h"
#include "common/ModGlobal_Grillas.h"
#include "common/ModGlobal_Objetos.h"
#include "cpte/ColumnasGrillas.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_Errores.h"
#include "documents/FrmMuestraUltimosPrecios.h"
#include "einvoice/ModFacturacionElectronica.h"
#include "lookup/ModGlobal_GlobalesBusqueda.h"
#include "lookup/ModGlobal_MenuExes.h"
#include "lookup/ModGlobal_SaldoCuenta.h"
#include "platform/db/Secrets.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/Operator.h"
#include "platform/ui/UtilVqToolbar.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/Launcher.h"
#include "platform/vb/VbError.h"
#include "platform/vb/Strings.h"
#include "transfer/FrmCorreosPendientes.h"
#include <QMenu>

namespace A = ColArticulos;

// Builds the queries menu and answers its items, working from the voucher being typed: the header
// gives the account and the price list, and the current row of MSFlexGrid2 gives the article.
// ConstruyeMenuConsultas creates the actions and ties each one to its handler. A handler opens a
// dialog and reads its public fields after it closes, hands over to another method of the window,
// or starts a separate program. What a dialog returns reaches the line only when the dialog was
// accepted.
void FrmMvVentas::ConstruyeMenuConsultas(QMenu& Menu) {
    // Returns the action so that each one can be kept in its member. The connection copies the
    // handler pointer, because the parameter is gone by the time the item is used, and takes the
    // window as its context, so it ends with the window.
    auto item = [&](const char* caption, QKeySequence tecla, void (FrmMvVentas::*handler)()) {
        QAction* a = Menu.addAction(QString::fromUtf8(caption));
        // An empty key sequence leaves the item without a shortcut, and AtajosVentana then leaves
        // it out of its list.
        a->setShortcut(tecla);
        connect(a, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
        return a;
    };
    MnuBuscarClientes = item("Cambiar / Buscar Clientes", QKeySequence(Qt::CTRL | Qt::Key_D),
                             &FrmMvVentas::MnuBuscarClientes_Click);
    MnuClienteAfip = item("Buscar Cliente por CUIT en AFIP", QKeySequence(Qt::CTRL | Qt::Key_F),
                          &FrmMvVentas::MnuClienteAfip_Click);
    Menu.addSeparator();
    MnuDetalleDeuda = item("Detalle Deuda Cliente", QKeySequence(Qt::CTRL | Qt::Key_L), &FrmMvVentas::MnuDetalleDeuda_Click);
    MnuUltimosPrecios = item("Ultimos 10 precios del Articulo", QKeySequence(Qt::CTRL | Qt::Key_O),
                             &FrmMvVentas::MnuUltimosPrecios_Click);
    MnuFichaStock = item("Consultar Ficha de Movimientos del Articulo", QKeySequence(Qt::CTRL | Qt::Key_H),
                         &FrmMvVentas::MnuFichaStock_Click);
    mnumaestroart = item("Consultar Articulos en Base Maestra", QKeySequence(), &FrmMvVentas::mnumaestroart_Click);
    Menu.addSeparator();
    Mnu_UltimosEmitidos = item("Consulta Ultimos Comprobantes Emitidos", QKeySequence(Qt::CTRL | Qt::Key_T),
                               &FrmMvVentas::Mnu_UltimosEmitidos_Click);
    Mnu_VerificarNumeracioneFC = item("Verificar numeracion eFC", QKeySequence(),
                                      &FrmMvVentas::Mnu_VerificarNumeracioneFC_Click);
    Menu.addSeparator();
    MnuCorreosNoEnviados = item("Correos no enviados…", QKeySequence(), &FrmMvVentas::MnuCorreosNoEnviados_Click);
}

void FrmMvVentas::MnuCorreosNoEnviados_Click() {
    FrmCorreosPendientes lista(this);
    lista.Mostrar();
}

// Reuses the general lookup for the account box. CmdConsultar_Click takes no argument, so the
// window's state is prepared first: focus on the box, query enabled, the box recorded in
// mCampoActual and its text emptied. The call has to stay last.
void FrmMvVentas::MnuBuscarClientes_Click() {
    ui::TextBox* cuenta = TxtFields.at(0);
    cuenta->setFocus(Qt::OtherFocusReason);
    cuenta->SetCausesValidation(false);
    UtilVq1->SetConsultaHabilitada(true);
    mCampoActual = cuenta;
    cuenta->SetText(QString());
    CmdConsultar_Click();
}

void FrmMvVentas::MnuDetalleDeuda_Click() {
    // On a point-of-sale server the handler shows just the balance and returns, so the detail
    // window is never opened there.
    if (ModGlobal::gEsServidorTpv) {
        const vb::Currency saldo = ModGlobal::ObtieneSaldoCuenta(TextoEncabezado(QStringLiteral("CUENTA")), QString());
        ui::MsgBox(QStringLiteral("Se encuentra trabajando en modo Punto de Venta, no se puede mostrar el detalle.\n\n"
                                  "El saldo Actual del cliente es: ") +
                       vb::CStr(saldo),
                   ui::vbInformation, QStringLiteral(" AVISO AL OPERADOR "));
        return;
    }
    // Cleared before the detail opens, so that a true left by an earlier dialog is not carried
    // into this one.
    pAceptar = false;
    FrmDetalleSaldoAnterior_Show(TextoEncabezado(QStringLiteral("CUENTA")));
}

// Does nothing on a voucher loaded from pending documents. Otherwise the chosen price is written
// back only if the dialog was accepted, the operator may change prices, the price is not zero and
// the row still exists.
void FrmMvVentas::MnuUltimosPrecios_Click() {
    if (mCargadoDesdePendientes) return;
    ui::GridModel& g = *MSFlexGrid2;
    // Taken once, before the dialog opens, so the price goes back to the line it was asked for
    // even if the current row has changed meanwhile.
    const int fila = g.Row();
    FrmMuestraUltimosPrecios precios(this);
    // Zero stands for no price chosen: the test after the dialog skips a zero amount and the cell
    // keeps what it had.
    precios.pImporte = vb::Currency();
    precios.pCuenta = TextoEncabezado(QStringLiteral("CUENTA"));
    // A current row among the titles or past the end gives an empty article. With one fixed row,
    // row 0 would otherwise pass the column's title as the code.
    precios.pIdArticulo = fila >= g.FixedRows() && fila < g.Rows() ? g.TextMatrix(fila, A::IdArticulo) : QString();
    // The type as the vouchers are stored: the entry's code names the kind of entry ("eFC",
    // "FC-C"), while an electronic invoice or a cash invoice is stored as "FC".
    precios.pTC = FNTC();
    precios.Mostrar();
    // Only the price cell: the line is the operator's to validate.
    if (precios.pAceptar && mPermiteModificarPrecio && precios.pImporte != vb::Currency() && fila >= g.FixedRows() &&
        fila < g.Rows())
        g.SetTextMatrix(fila, A::Importe, vb::CStr(precios.pImporte));
}

// The menu item and the stock card button share one path, so a change to CmdFicha_Click reaches
// both.
void FrmMvVentas::MnuFichaStock_Click() { CmdFicha_Click(); }

// Needs automatic article creation to be switched on in the configuration. Cancelling the dialog
// leaves the line as it was; accepting it either brings a new code to validate or empties the
// current line.
void FrmMvVentas::mnumaestroart_Click() {
    if (!ModGlobal::CfgEsSI(QStringLiteral("ArticulosPermitealtaAutomatica"))) {
        ui::MsgBox(QStringLiteral("Para utilizar esta opcion, debe configurar Alta Automatica de Articulos, desde "
                                  "configuracion general"),
                   ui::vbInformation, QStringLiteral("Aviso al operador"));
        return;
    }
    FrmArtAlta alta(this);
    alta.DesdeConsulta = true;
    // The order matters: the flag is set before the load, which can then read it, and the list and
    // the search text are set after it, so that the load cannot overwrite them.
    alta.Form_Load();
    alta.pIdLista = TextoEncabezado(QStringLiteral("IDLISTA"));
    // The search starts from the text of the box last in use; mCampoActual can be null, and the
    // search text is then empty.
    alta.TxtFields[8]->SetText(mCampoActual ? mCampoActual->Text() : QString());
    alta.Mostrar();
    // The results are copied out before Form_Unload, so they do not depend on what the unload
    // leaves in the dialog.
    const bool aceptado = alta.pAceptar;
    const QString nuevo = alta.CodArtNuevo;
    alta.Form_Unload();
    if (!aceptado) return;
    if (!nuevo.isEmpty()) {
        // The new code goes through the edit box and CampoValida, so the validation fills the line
        // and nothing is written to the grid here.
        txtEdit2->SetText(nuevo);
        CampoValida(txtEdit2);
        return;
    }
    // Accepted without a new code: the edit box and the current line are both cleared, so no
    // half-entered article stays behind. The row test keeps the title row from being cleared.
    txtEdit2->SetText(QString());
    ui::GridModel& g = *MSFlexGrid2;
    if (g.Row() >= g.FixedRows() && g.Row() < g.Rows()) ModGlobal::LimpiaFilaGrilla(g, g.Row(), A::IdArticulo);
}

void FrmMvVentas::Mnu_UltimosEmitidos_Click() {
    const DB_Dll& db = ModGlobal::gDB.Get();
    // A value holding ";" or "=" would add keys of its own to the started program's line.
    for (const QString& valor : {db.gServidor, db.gDbName, db.gUsuario}) {
        if (valor.contains(QLatin1Char(';')) || valor.contains(QLatin1Char('='))) {
            ui::MsgBox(QString::fromUtf8("No se puede iniciar la consulta: un dato de la conexión contiene «;» o «=»."),
                       ui::vbExclamation, QStringLiteral("Aviso al operador"));
            return;
        }
    }
    // The readable password stays in this local only until its protected form is made, and is
    // wiped before the command line is put together. An empty password is passed on as empty
    // instead of being protected.
    QString clave = db.gCnn.Password().Lend().ToQString();
    const QString protegida = clave.isEmpty() ? QString() : secrets::ProtectToBase64(clave);
    secrets::Wipe(clave);
    const QString linea = QStringLiteral("; @server=") + db.gServidor + QStringLiteral("; @dbname=") + db.gDbName +
                          QStringLiteral("; @usuario=") + db.gUsuario + QStringLiteral("; @Password=") + protegida +
                          QStringLiteral("; @ParametroAdicional=ULTIMOS;@VIAJE=|@CPTE_AP:|@Cliente=|;");
    const QString programa = ModGlobal::ProgramaInstalado(
        ModGlobal::ProgramaDeEntrada(QStringLiteral("VU_VAZEZADO.EXE"), errorlog::CarpetaPrograma()));
    // The whole line travels as one argument, since its parts are divided by semicolons and not by
    // spaces. Only a failure to start is reported to the operator.
    if (!vb::StartProgram(programa, {linea}).Started)
        ui::MsgBox(QStringLiteral("Opcion no Implementada!\rComuniquese con su proveedor de sistemas"), ui::vbCritical,
                   QStringLiteral("Atención"));
}

void FrmMvVentas::Mnu_VerificarNumeracioneFC_Click() {
    // An error raised by the check ends here, so a failed query does not disturb the voucher being
    // typed.
    vb::RunIgnoringErrors({[] { ModFacturacionElectronica::ConsultaEstadoFE(); }});
}
