// The article query window's load, key map, Accept, Close, Vaciar and unload, and the cart kept
// on disk: written after every change, offered back at the opening when a run left it.
#include "articles/BorradorEnCurso.h"
#include "articles/ConsultaArticulos.h"
#include "articles/FrmConsArticulos.h"
#include "common/BarraEstado.h"
#include "common/ModGlobal_Formulario.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilObjetos.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_Configuracion.h"
#include "data/ModGlobal_Inicio.h"
#include "data/ModGlobal_Terminar.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Operator.h"
#include "platform/vb/VbError.h"
#include "voucherdata/ClsCmnCptes.h"
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>

namespace {


// Runs the window from load to close and keeps its cart on disk in between. Form_Load prepares
// connection, lists, grids and layout step by step and creates mBorrador last; from then on
// GuardaBorradorEnCurso can write the cart, and OfreceBorradorGuardado can bring back one left
// behind. Keys pass through eventFilter before the focused control, with TeclaVentana holding the
// window-wide ones. Accept and Cancel both end in closeEvent, which discards the cart file.
// DesdeForm separates a window opened by another form, which receives the cart, from one that is
// the whole application.
int Respuesta(const vb::VbError& e, const QString& rutina) {
    return UtilTexto().DialogoError(e, ui::vbAbortRetryIgnore, rutina);
}

}  // namespace

void FrmConsArticulos::Form_Load() {
    // Loading runs once; later calls return here, so a cart in progress isn't reset.
    if (mCargado) return;
    mCargado = true;
    const auto trap = [](const vb::VbError& e) { return Respuesta(e, QStringLiteral("Form_Load")); };
    vb::RunTrapped(
        {[&] {
             // With none of the three modes set, nobody has prepared the application for this
             // window, so it does so itself. This must come first, since the later steps need the
             // database and settings.
             if (!EsVentas && !EsCompras && !EsStock) {
                 QString conexion;
                 ModGlobal::InicializaAplicacion(false, QString(), conexion, 3);
             }
         },
         [&] { ModGlobal::CargaBarraEstado(sbStatusBar, QString()); },
         [&] {
             setWindowTitle(QStringLiteral("Consulta de Articulos (Se muestran hasta %1 registros)")
                                .arg(ConsultaArticulos::TopConsulta(ModGlobal::gTopDefault)));
         },
         [&] {
             CargarRubros();
             CargarFamilias();
         },
         [&] { Encolumnar(1); },
         [&] { ModGlobal::AplicaSkin(this); },
         [&] {
             mRutaImagenes = ModGlobal::Cfg(QStringLiteral("RutaImagenes")).trimmed();
             // A blank setting is stored with its default and then read back, so the path in use
             // is the one the configuration returns.
             if (mRutaImagenes.isEmpty()) {
                 ModGlobal::GrabaCfg(QStringLiteral("RutaImagenes"), vb::Variant(QStringLiteral("Imagenes\\ImagenesWeb\\")),
                                     QString(), false, QStringLiteral("DATOS"), true);
                 mRutaImagenes = ModGlobal::Cfg(QStringLiteral("RutaImagenes")).trimmed();
             }
         },
         [&] { SSTab1->setCurrentIndex(0); },
         [&] { InicializaGrids(); },
         [&] {
             SSTab2->setCurrentIndex(0);
             SSTab1->setCurrentIndex(0);
         },
         [&] { inicializa(); },
         [&] {
             OptSearch[0]->setChecked(false);
             OptSearch[1]->setChecked(true);
         },
         [&] { AjustaAnchoColumnas(); },
         [&] { setWindowState(windowState() | Qt::WindowMaximized); }},
        trap);
    // The cart file of this user and database, locked for this window's life.
    DB_Dll& db = ModGlobal::gDB.Get();
    // Created last on purpose: while mBorrador is null GuardaBorradorEnCurso returns at once, so
    // grid events during the load can't overwrite a cart left from an earlier run.
    mBorrador = std::make_unique<BorradorEnCurso>(db.gServidor, db.gDbName, db.gUsuario);
}

void FrmConsArticulos::inicializa() {
    vb::RunIgnoringErrors({[&] { TxtOculto->SetText(QString()); },
                           [&] {
                               if (ListView1View->isEnabled()) ListView1View->setFocus();
                           }});
}

// Also serves CmdVaciar_Click to reset the cart, so it must stand being called again: mCmnCptes is
// made only the first time.
void FrmConsArticulos::InicializaGrids() {
    vb::RunTrapped({[&] {
                        if (!mCmnCptes) mCmnCptes = std::make_unique<ClsCmnCptes>();
                    },
                    [&] {
                        mCmnCptes->InicializaGrids(nullptr, MSFlexGrid2, nullptr, nullptr, txtEdit2, nullptr, this,
                                                   QStringLiteral("IR"), nullptr);
                    },
                    [&] { txtEdit2->hide(); }},
                   [](const vb::VbError& e) {
                       if (e.Number == vb::ErrInvalidCall) return static_cast<int>(vb::TrapIgnore);
                       return Respuesta(e, QStringLiteral("Inicializa"));
                   });
}

// Returns true when the key is used up, and the caller must then not pass it on.
bool FrmConsArticulos::TeclaVentana(int KeyCode, int Shift) {
    if (KeyCode == ui::vbKeyF5 && Shift != ui::vbShiftMask) {
        CmdConsultar_Click();
        return true;
    }
    if (KeyCode == ui::vbKeyF2 && Shift != ui::vbShiftMask) {
        CmdAceptaCierra_Click();
        return true;
    }
    // The comparison is exact: Shift+D goes to the description box, but Shift with Ctrl or Alt
    // falls through.
    if (Shift != ui::vbShiftMask) return false;
    const char* campo = nullptr;
    switch (KeyCode) {
    case ui::vbKeyA: campo = "Codigo"; break;
    case ui::vbKeyD: campo = "DescripcionArticulo"; break;
    case ui::vbKeyF: campo = "DescripcionFamilia"; break;
    case ui::vbKeyM: campo = "DescripcionTipo"; break;
    case ui::vbKeyN: campo = "NombreProveedor"; break;
    case ui::vbKeyP: campo = "CodigoArtProveedor"; break;
    case ui::vbKeyR: campo = "DescripcionRubro"; break;
    default: return false;
    }
    // The key is consumed even if the box doesn't exist.
    if (ui::TextBox* caja = Caja(QLatin1String(campo))) {
        caja->setFocus();
        caja->selectAll();
    }
    return true;
}

// Handles keys that reach the window itself; those aimed at its controls are caught earlier in
// eventFilter.
void FrmConsArticulos::keyPressEvent(QKeyEvent* event) {
    if (TeclaVentana(ui::VbKeyCode(event), ui::VbShift(event))) return;
    QWidget::keyPressEvent(event);
}

bool FrmConsArticulos::eventFilter(QObject* watched, QEvent* event) {
    // The list's columns share its width, once it has its size. Only the window's own layout
    // empties the similar articles: the quantity entry opening below the list resizes it too.
    if (event->type() == QEvent::Resize && watched == ListView1View && mCargado) ReparteAnchoColumnas();
    // Beyond this point there are only key presses on controls inside this window; everything else
    // gets the default treatment.
    if (event->type() != QEvent::KeyPress || !isAncestorOf(qobject_cast<QWidget*>(watched)))
        return QWidget::eventFilter(watched, event);
    auto* k = static_cast<QKeyEvent*>(event);
    const int codigo = ui::VbKeyCode(k), shift = ui::VbShift(k);
    // The window sees every key before the focused control.
    if (TeclaVentana(codigo, shift)) return true;
    // Enter counts only without modifiers. The order of the tests below matters, because the first
    // match consumes the key.
    const bool enter = UtilControles::EsTeclaAceptar(codigo) && shift == 0;
    if (watched == TxtBusqueda && enter) {
        CmdAceptarBusqueda_Click();
        return true;
    }
    if (watched == TxtCantidad && enter) {
        CmdAceptarCantidad_Click();
        return true;
    }
    // The cell editor comes before the general Enter and Escape tests, so these keys end the edit
    // and not the window.
    if (watched == txtEdit2 && TeclaEditor(k)) return true;
    if (enter && FrmFiltros->isAncestorOf(qobject_cast<QWidget*>(watched))) {
        CmdBuscar_Click();
        return true;
    }
    if (enter)
        for (int i : {7, 3, 8, 9, 10})
            if (watched == txtFields[static_cast<size_t>(i)]) {
                // Enter in these boxes goes straight to their key handler, the same one
                // CmdConsultar_Click calls after a lookup.
                txtFields_KeyDown(txtFields[static_cast<size_t>(i)], codigo, shift);
                return true;
            }
    // Escape cancels the window except in the quantity entry, which it closes by itself below, and
    // in the cell editor.
    if (codigo == ui::vbKeyEscape && shift == 0 && watched != TxtCantidad && watched != txtEdit2) {
        CmdCancelar_Click();
        return true;
    }
    if (codigo == ui::vbKeyEscape && watched == TxtCantidad) {
        CmdCerrarCantidad_Click();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void FrmConsArticulos::CmdAceptaCierra_Click() {
    // The search option is stored under the user's own key, before the cart is handed over, so it
    // is kept even when the cart is refused.
    ModGlobal::GrabaCfg(ModGlobal::gDB->gUsuario + QStringLiteral("_Contiene"),
                        vb::Variant(OptSearch[1]->isChecked() ? QStringLiteral("SI") : QStringLiteral("NO")), QString(),
                        false, QStringLiteral("DATOS"), true);
    if (DesdeForm) {
        StuffBorrador::ObtieneBorradorVentas(*this);
        // A refused cart stays, with the window, for the operator to correct.
        if (BorradorRechazado) return;
    } else {
        // Without a calling form there is nobody to receive a choice, so both fields are left
        // empty.
        pIdArticulo.clear();
        pDescripcion.clear();
    }
    CierraVentana();
}

// The choice is cleared before closing, so a caller that reads it afterwards finds no article.
void FrmConsArticulos::CmdCancelar_Click() {
    pIdArticulo.clear();
    pDescripcion.clear();
    CierraVentana();
}

void FrmConsArticulos::CmdVaciar_Click() {
    if (ui::MsgBox(QStringLiteral("Esta seguro de vaciar los datos de la pantalla actual?"), ui::vbYesNo,
                   QStringLiteral("Aviso al Operador!!!")) != ui::vbYes)
        return;
    InicializaGrids();
    // Boxes 9 and 10 hold the draft's name and detail, which are saved and restored together with
    // the cart.
    txtFields[9]->SetText(QString());
    txtFields[10]->SetText(QString());
    // Comes after the reset, so a save set off by clearing the grid is removed as well.
    if (mBorrador) mBorrador->Descarta();
}

void FrmConsArticulos::CierraVentana() {
    mCerrando = true;
    close();
}

void FrmConsArticulos::closeEvent(QCloseEvent* event) {
    // Closing drops the cart without a question: its file goes with it.
    vb::RunIgnoringErrors({[&] {
                               // The file is discarded first, while the object still exists, and
                               // the reset then gives up its lock. With mBorrador null, late focus
                               // events can't write the file again.
                               if (mBorrador) mBorrador->Descarta();
                           },
                           [&] { mBorrador.reset(); }});
    event->accept();
    // Only a standalone window that was loaded ends the application; one opened from a form just
    // closes.
    if (!DesdeForm && mCargado) {
        vb::RunIgnoringErrors({[&] { ModGlobal::TerminaAplicacion(); }});
        QCoreApplication::quit();
    }
}

void FrmConsArticulos::GuardaBorradorEnCurso() {
    if (!mBorrador) return;
    QString motivo;
    // A failed save doesn't stop the operator: the cart on screen stays, and the next change tries
    // again.
    if (mBorrador->Guarda(*MSFlexGrid2, txtFields[9]->Text(), txtFields[10]->Text(), motivo)) return;
    static const char* const kAvisado = "BorradorAvisado";
    // The warning appears once per window. Without this flag a full disk, for example, would raise
    // it after each edited cell.
    if (property(kAvisado).toBool()) return;
    setProperty(kAvisado, true);
    ui::MsgBox(QStringLiteral("No se pudo guardar el borrador de carga en %1: %2.").arg(mBorrador->Ruta(), motivo),
               ui::vbExclamation, QStringLiteral("Aviso al operador"));
}

void FrmConsArticulos::OfreceBorradorGuardado() {
    if (!mBorrador) return;
    BorradorEnCurso::Contenido c;
    QString apartado;
    // An unreadable file is reported with the name it was kept under and leaves the cart
    // untouched; a readable one is offered to the operator.
    switch (mBorrador->Lee(c, apartado)) {
    case BorradorEnCurso::Hallado::Nada: return;
    case BorradorEnCurso::Hallado::Danado:
        ui::MsgBox(QStringLiteral("El borrador de carga guardado no se pudo leer; se conservó como %1.").arg(apartado),
                   ui::vbExclamation, QStringLiteral("Aviso al operador"));
        return;
    case BorradorEnCurso::Hallado::Borrador: break;
    }
    const QString pregunta =
        QStringLiteral("Quedó un borrador de carga sin terminar (%1 artículos, guardado el %2). ¿Desea recuperarlo?")
            .arg(c.Filas.size())
            .arg(c.Guardado.toString(QStringLiteral("dd/MM/yyyy hh:mm")));
    if (ui::MsgBox(pregunta, ui::vbYesNo | ui::vbQuestion, QStringLiteral("Aviso al operador")) != ui::vbYes) {
        // Declining deletes the saved cart, so the question doesn't return at the next opening.
        mBorrador->Descarta();
        return;
    }
    ui::GridModel& g = *MSFlexGrid2;
    for (const auto& fila : c.Filas) {
        // Reuses the last row if its code is blank, otherwise adds one. In a new grid of 2 rows
        // the first saved line goes into row 1 and a blank row 2 follows for the next.
        int r = g.Rows() - 1;
        if (!g.TextMatrix(r, 0).trimmed().isEmpty()) {
            g.SetRows(g.Rows() + 1);
            r = g.Rows() - 1;
        }
        // Cells are stored with their column number; one beyond the grid's present width is
        // skipped.
        for (const auto& [col, texto] : fila)
            if (col < g.Cols()) g.SetTextMatrix(r, col, texto);
        g.SetRows(g.Rows() + 1);
    }
    txtFields[9]->SetText(c.Nombre);
    txtFields[10]->SetText(c.Detalle);
    // Saves again at once, so the file matches the restored cart even if nothing more is typed.
    GuardaBorradorEnCurso();
}

// Returns the trimmed code and the text of column 7 for each line that has a code, which leaves
// out the blank line at the end. The second value is passed as shown in the grid, without
// conversion.
std::vector<std::pair<QString, QString>> FrmConsArticulos::FilasBorrador() const {
    std::vector<std::pair<QString, QString>> filas;
    const ui::GridModel& g = *MSFlexGrid2;
    for (int r = g.FixedRows(); r < g.Rows(); ++r)
        if (!g.TextMatrix(r, 0).trimmed().isEmpty()) filas.emplace_back(g.TextMatrix(r, 0).trimmed(), g.TextMatrix(r, 7));
    return filas;
}
