// How a host loads the grid and how the operator moves through its pages: the load, the reset,
// the four page buttons, the page list, the page-size box, the cancel button and the grid
// events passed on to the host.
#include "common/ModGlobal_Objetos.h"
#include "controls/VqDbGrid.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Operator.h"
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

// Needs mSql set by the host. It reads the aliases and the table name from that text, resets the
// paging state, and ends in CargarPaginas, which counts the rows and brings up the first page.
void VqDbGrid::LoadVqDBGrid() {
    if (mSql.contains(QLatin1String(" join "), Qt::CaseInsensitive) ||
        mSql.contains(QLatin1String(" group by "), Qt::CaseInsensitive)) {
        mColumnas = false;
        mOcultarOrdenar = true;
    }
    ArmaEquivalencias();
    setEnabled(true);
    cmdColumnas->setVisible(mColumnas);
    for (QWidget* w : {static_cast<QWidget*>(ImgOrdenN), static_cast<QWidget*>(ImgOrdenDesc),
                       static_cast<QWidget*>(ImgOrdenAsc), static_cast<QWidget*>(Toolbar2Orden)})
        w->setVisible(!mOcultarOrdenar);
    // The blank gives a table name at the end of the text something to stop at: "SELECT * FROM T"
    // leaves "T " after FROM, cut at 1 to "T".
    mSql += QLatin1Char(' ');
    const qsizetype from = mSql.indexOf(QLatin1String(" FROM "), 0, Qt::CaseInsensitive);
    if (from >= 0) {
        const QString resto = mSql.mid(from + 6);
        const qsizetype where = resto.indexOf(QLatin1String(" where"), 0, Qt::CaseInsensitive);
        // With a where, all that stands between it and FROM is kept, so "T a" keeps its alias;
        // without one, the first word is taken.
        const qsizetype fin = where >= 0 ? where : resto.indexOf(QLatin1Char(' '));
        mTabla = (fin < 0 ? resto : resto.left(fin)).trimmed();
    } else {
        mTabla = mSql.mid(mSql.indexOf(QLatin1String("FROM"), 0, Qt::CaseInsensitive) + 4).trimmed();
    }
    // A total of 0 is what makes CargarPaginas count again.
    mTotalRegistros = 0;
    mPaginaActual = 1;
    mUltimaPagina = 0;
    mFiltro.clear();
    mColOrden = 0;
    mWhere.clear();
    mColumnasFecha.clear();
    mEjecuciones = 0;
    mProcedimientoLeido = false;
    // The edge rows kept from an earlier source must not serve as the start of a seek in this one.
    mPaginaMostrada = 0;
    CargarCampos();
    mCancelarCarga = false;
    // Has to come before CargarPaginas, so that the saved layout is in mCamposSel when the first
    // page is read.
    if (!cmdColumnas->isHidden()) LeerCampos();
    CargarPaginas();
}

void VqDbGrid::inicializa() {
    MsFlexGrid->Clear();
    setEnabled(false);
    txtEdit->setText(QString());
    txtEdit->hide();
    // A value ArmaOrden doesn't act on, so the order clause stays as it was.
    mOrdenSent = 3;
}

// The page buttons change mPaginaActual and leave the rest to MuestraPagina, which selects the
// page in the list and so loads it. At the edge they return without reading anything.
void VqDbGrid::cmdPrimero_Click() {
    if (mPaginaActual <= 1) return;
    mPaginaActual = 1;
    MuestraPagina();
}

void VqDbGrid::cmdAnterior_Click() {
    if (mPaginaActual <= 1) return;
    mPaginaActual -= 1;
    MuestraPagina();
}

void VqDbGrid::cmdSiguiente_Click() {
    if (mPaginaActual >= mUltimaPagina) return;
    mPaginaActual += 1;
    MuestraPagina();
}

void VqDbGrid::cmdUltimo_Click() {
    if (mPaginaActual >= mUltimaPagina) return;
    mPaginaActual = mUltimaPagina;
    MuestraPagina();
}

// The list's text decides the page; a text that isn't a number leaves the current one.
void VqDbGrid::cboPagSelect_Click() {
    bool ok = false;
    const int32_t pagina = cboPagSelect->currentText().toInt(&ok);
    if (ok) mPaginaActual = pagina;
    MuestraPagina();
    if (!mCargandoPaginas) CargarGrid();
}

// The known total is kept, so only the page count changes. With 1000 rows, going from 50 to 100 a
// page while on page 15 leaves 10 pages and moves to page 10.
void VqDbGrid::CboRegistros_Click() {
    bool ok = false;
    const long tamanio = CboRegistros->currentText().toLong(&ok);
    if (ok) mPageSize = tamanio;
    mCancelarCarga = false;
    CargarPaginas();
}

void VqDbGrid::CboRegistros_KeyDown(int& KeyCode, int) {
    if (KeyCode != ui::vbKeyReturn) return;
    // The typed text's leading number decides; a text with none counts as 0.
    const QString texto = CboRegistros->currentText().trimmed();
    qsizetype digitos = 0;
    while (digitos < texto.size() && texto[digitos].isDigit()) ++digitos;
    // Twelve digits at most are converted, so a long entry can't overflow and still lands above
    // 2000. "50abc" gives 50.
    const long long valor = digitos == 0 ? 0 : texto.left(qMin<qsizetype>(digitos, 12)).toLongLong();
    if (valor < 1) {
        ui::Op().MsgBox(QStringLiteral("El tamaño de la página en registos no puede ser menor a 1 por página."),
                        ui::vbInformation, QStringLiteral("Aviso al Usuario"));
        mPageSize = 1;
    } else if (valor > 2000) {
        ui::Op().MsgBox(QStringLiteral("El tamaño de la página en registros no puede superar los 2000 por página."),
                        ui::vbInformation, QStringLiteral("Aviso al Usuario"));
        mPageSize = 2000;
    } else {
        mPageSize = static_cast<long>(valor);
    }
    mCancelarCarga = false;
    CargarPaginas();
    MSFlexGrid1->setFocus();
}

void VqDbGrid::CboRegistros_KeyPress(int& KeyAscii) {
    if (KeyAscii < '0' || KeyAscii > '9') KeyAscii = 0;
}

// CargarPaginas tests this flag on entry; LoadVqDBGrid and the page-size handlers clear it before
// they call.
void VqDbGrid::CmdCancel_Click() { mCancelarCarga = true; }

