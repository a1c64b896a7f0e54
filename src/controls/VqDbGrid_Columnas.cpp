// The grid's column lists, learnt from one row of the source (the select list of the page
// query, every column the chooser offers, the date columns, the search fields), and the widths
// and row numbers of a page shown.
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "controls/VqDbGrid.h"
#include "data/DB_Dll.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Twips.h"
#include "platform/ui/VbColor.h"
#include <QRegularExpression>

namespace {

// The first "SELECT" word of the text, after which a row limit goes (after DISTINCT when it
// has one); -1 when it has none.
qsizetype TrasPrimerSelect(const QString& sql) {
    static const QRegularExpression re(QStringLiteral("\\bselect\\s+(distinct\\s+)?"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(sql);
    return m.hasMatch() ? m.capturedEnd() : -1;
}

}  // namespace

// The text that reads one row of the source: a source that limits its rows and orders them is
// read as it is; one that orders them is cut before its order with every SELECT limited to one
// row; any other gets the limit in its outermost SELECT only.
QString VqDbGrid::Sonda() const {
    const QString& s = mSql;
    if (s.contains(QLatin1String("Order by"), Qt::CaseInsensitive)) {
        if (s.contains(QLatin1String("SELECT TOP"), Qt::CaseInsensitive)) return s;
        QString corte = s.left(s.indexOf(QLatin1String("Order By"), 0, Qt::CaseInsensitive));
        return corte.replace(QLatin1String("SELECT"), QLatin1String("SELECT TOP 1"), Qt::CaseInsensitive);
    }
    const qsizetype tras = TrasPrimerSelect(s);
    if (tras < 0) return s;
    QString sonda = s;
    sonda.insert(tras, QStringLiteral("TOP 1 "));
    return sonda;
}

void VqDbGrid::CargarCampos() {
    mCamposTodos.clear();
    CboFiltroCampo->Clear();
    CboFiltroCampo->AddItem(QStringLiteral("Todos"));
    mCampos.clear();
    Filas campos;
    QString sonda;
    if (FuenteProcedimiento()) {
        // A stored procedure runs once per load: its result serves the columns and every page.
        sonda = mSql;
        mProcedimientoLeido = LeeFilas(mSql, mResultadoProcedimiento);
        if (mProcedimientoLeido) ++mEjecuciones;
        campos.Nombres = mResultadoProcedimiento.Nombres;
        campos.Tipos = mResultadoProcedimiento.Tipos;
    } else {
        sonda = Sonda();
        LeeFilas(sonda, campos);
    }
    ListaCampos(campos, sonda);
}

void VqDbGrid::ListaCampos(const Filas& campos, const QString& sonda) {
    mNombresCampos = campos.Nombres;
    const bool seleccion = !mCamposSel.trimmed().isEmpty();
    const QString formato = QString::number(mFormatDate);
    for (qsizetype i = 0; i < campos.Nombres.size(); ++i) {
        const QString& nombre = campos.Nombres[i];
        const int tipo = campos.Tipos[static_cast<size_t>(i)];
        if (tipo == ado::adLongVarWChar || tipo == ado::adLongVarBinary) continue;
        const bool primeroTodos = mCamposTodos.isEmpty(), primero = mCampos.isEmpty();
        if (tipo == ado::adDBTimeStamp) {
            mCamposTodos += (primeroTodos ? QStringLiteral("[") : QStringLiteral(",[")) + nombre + QLatin1Char(']');
            if (seleccion) {
                mCampos += (primero ? QStringLiteral("convert(nvarchar,[") : QStringLiteral(",convert(nvarchar,[")) + nombre +
                           QStringLiteral("],") + formato + QStringLiteral(") as [") + nombre + QLatin1Char(']');
            } else {
                CboFiltroCampo->AddItem(nombre);
                mColumnasFecha += QLatin1Char('|') + QString::number(i) + QLatin1Char('|');
                mCampos += (primero ? QStringLiteral(" CONVERT(NVARCHAR,[") : QStringLiteral(", CONVERT(NVARCHAR,[")) + nombre +
                           QStringLiteral("],") + formato + QStringLiteral(") AS [") + nombre + QLatin1Char(']');
            }
            continue;
        }
        if (!seleccion && (tipo == ado::adNumeric || tipo == ado::adCurrency)) {
            CboFiltroCampo->AddItem(nombre);
            mCamposTodos += (primeroTodos ? QStringLiteral("[") : QStringLiteral(",[")) + nombre + QLatin1Char(']');
            const bool alias = sonda.contains(QStringLiteral(" AS ") + nombre, Qt::CaseInsensitive) ||
                               sonda.contains(QStringLiteral(" AS [") + nombre + QLatin1Char(']'), Qt::CaseInsensitive);
            if (alias)
                mCampos += (primero ? QStringLiteral("[") : QStringLiteral(", [")) + nombre + QLatin1Char(']');
            else
                mCampos += (primero ? QStringLiteral(" CONVERT(decimal(10") : QStringLiteral(", CONVERT(Decimal(10")) +
                           QChar(0x00E2) + QStringLiteral("2),[") + nombre + QStringLiteral("]) AS [") + nombre + QLatin1Char(']');
            continue;
        }
        if (!seleccion) CboFiltroCampo->AddItem(nombre);
        mCamposTodos += (primeroTodos ? QStringLiteral("[") : QStringLiteral(", [")) + nombre + QLatin1Char(']');
        mCampos += (primero ? QStringLiteral("[") : QStringLiteral(", [")) + nombre + QLatin1Char(']');
    }
    if (!mCamposTodos.contains(QLatin1String("[ID],"), Qt::CaseInsensitive) &&
        !mCamposTodos.contains(QLatin1String(", [ID]"), Qt::CaseInsensitive)) {
        const QString clave = mPrimaryKey.isEmpty() ? QStringLiteral("ID") : mPrimaryKey;
        mCamposTodos += (mCamposTodos.isEmpty() ? QString() : QStringLiteral(", ")) + clave;
        mCampos += (mCampos.isEmpty() ? QString() : QStringLiteral(", ")) + clave;
    }
    if (seleccion) {
        const QStringList elegidos = mCamposElegidos.split(QStringLiteral(", "), Qt::SkipEmptyParts);
        for (QString e : elegidos) CboFiltroCampo->AddItem(e.remove(QLatin1Char('[')).remove(QLatin1Char(']')));
        if (!elegidos.isEmpty() && CboFiltroCampo->ListCount() > 1) CboFiltroCampo->RemoveItem(CboFiltroCampo->ListCount() - 1);
    }
}

void VqDbGrid::AjustarColumnas() {
    ui::GridModel& g = *MsFlexGrid;
    for (int c = 1; c < g.Cols(); ++c) {
        qsizetype largo = 0;
        for (int r = 0; r < g.Rows(); ++r) largo = qMax(largo, g.TextMatrix(r, c).size());
        const int ancho = ui::TextWidth(MSFlexGrid1, QString(largo, QLatin1Char('X')));
        g.SetColWidth(c, largo < 20 ? ancho + 500 : ancho - 600);
    }
}

void VqDbGrid::AsignarOrdinal() {
    ui::GridModel& g = *MsFlexGrid;
    const long banda = ui::ToVbColor(palette().color(QPalette::Button));
    const long base = static_cast<long>(mPaginaActual - 1) * mPageSize;
    bool alterna = false;
    for (int r = 1; r < g.Rows(); ++r) {
        g.SetTextMatrix(r, 0, QString::number(r + base));
        if (!pColorIntercalado) continue;
        if (alterna) {
            g.SetRow(r);
            for (int c = 1; c < g.Cols(); ++c) g.SetCellBackColorAt(r, c, banda);
            alterna = false;
        } else {
            alterna = true;
        }
    }
    const QString digitos = QString::number(g.Rows() + base);
    g.SetColWidth(0, ui::TextWidth(MSFlexGrid1, QString(digitos.size() + 1, QLatin1Char('X'))));
    if (g.Row() == 0 && g.Rows() > 1) g.SetRow(1);
    MSFlexGrid1->setFocus();
}
