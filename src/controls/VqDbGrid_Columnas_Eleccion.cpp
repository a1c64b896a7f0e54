// The grid's column chooser and the user's column layout, one row of TA_CONFIG_FORM per program
// (with its command line) and user. The row is replaced in one transaction, so a save that fails
// leaves the layout saved before.
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "controls/FrmCampos.h"
#include "controls/VqDbGrid.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Inicio.h"
#include "data/ModGlobal_SQL.h"
#include "platform/ui/Operator.h"
#include "platform/vb/VbError.h"
#include <QCoreApplication>
#include <QPushButton>
#include <QRegularExpression>

namespace {

// This name is both written to NOMBRE and searched for by CondicionFila. Changing it would cut
// users off from the layouts they have already saved.
const QString kNombre = QStringLiteral("@VQDBGRID");
const QString kObjeto = QStringLiteral("@VqDbGrid");

// LeerCampos and the DELETE in GrabaCampos share this condition, so the row read is the row
// replaced. User and name are fitted to 50 here exactly as in the INSERT; a different length in
// one place would make the condition miss the saved row.
QString CondicionFila() {
    const UtilTexto util;
    return QStringLiteral(" WHERE FORMULARIO = ") + ModGlobal::LiteralSQL(VqDbGrid::ClavePrograma()) +
           QStringLiteral(" AND USUARIO= ") + ModGlobal::LiteralSQL(util.AjustaTexto(ModGlobal::gDB->gUsuario, 50)) +
           QStringLiteral(" and Nombre = ") + ModGlobal::LiteralSQL(util.AjustaTexto(kNombre, 50));
}

}  // namespace

// The command line is part of the key, so the same program started with other parameters keeps a
// separate layout. A line holding "@Password=abc;@Modo=1" goes into the key as
// "@Password=;@Modo=1": the pattern eats up to the next semicolon or the end.
QString VqDbGrid::ClavePrograma() {
    QString linea = ModGlobal::LineaDeComandos();
    // The password's value never goes into the table: "@Password=" stays, its value goes.
    static const QRegularExpression clave(QStringLiteral("(@Password\\s*=)[^;]*"), QRegularExpression::CaseInsensitiveOption);
    linea.replace(clave, QStringLiteral("\\1"));
    return UtilTexto().AjustaTexto(QCoreApplication::applicationName() + linea, 100);
}

// With no row, or when the read raises an error, mCamposSel keeps the value it had and the load
// goes on. Stored lists use bars, which become commas again here.
void VqDbGrid::LeerCampos() {
    try {
        QString sql = QStringLiteral("SELECT * FROM TA_CONFIG_FORM") + CondicionFila();
        DB_Dll& db = ModGlobal::gDB.Get();
        ado::Recordset rs;
        db.AbrirRecordset(sql, rs);
        if (rs.State() == ado::adStateOpen && !rs.EOF_())
            mCamposSel = UtilTexto().TextoCampo(rs.Fields(QStringLiteral("VALOR")).Value).replace(QLatin1Char('|'), QLatin1Char(','));
        db.CierraRecordset(rs);
    } catch (const vb::VbError&) {
    }
}

void VqDbGrid::GrabaCampos() {
    const UtilTexto util;
    DB_Dll& db = ModGlobal::gDB.Get();
    QString valor = mCamposSel;
    valor.replace(QLatin1Char(','), QLatin1Char('|'));
    // The order must follow the column list of the INSERT below. The first, second and fourth
    // values are the ones CondicionFila looks for.
    QStringList valores{ClavePrograma(), util.AjustaTexto(db.gUsuario, 50), util.AjustaTexto(kObjeto, 50),
                        util.AjustaTexto(kNombre, 50), util.AjustaTexto(QStringLiteral("CamposSel"), 50),
                        util.AjustaTexto(kObjeto, 50), valor};
    QString lista;
    for (const QString& v : valores) lista += (lista.isEmpty() ? QString() : QStringLiteral(",")) + ModGlobal::LiteralSQL(v);
    const QString borra = QStringLiteral("DELETE TA_CONFIG_FORM") + CondicionFila();
    const QString inserta =
        QStringLiteral("INSERT INTO TA_CONFIG_FORM (FORMULARIO,USUARIO,TIPOOBJETO,NOMBRE,PROPIEDAD,DATAFIELD,VALOR) VALUES (") +
        lista + QLatin1Char(')');
    // If the transaction can't be opened, nothing is deleted: without it, a failed INSERT would
    // lose the old layout.
    try {
        db.gCnn.Execute(QStringLiteral("BEGIN TRANSACTION"));
    } catch (const vb::VbError&) {
        return;
    }
    try {
        db.gCnn.Execute(borra);
        db.gCnn.Execute(inserta);
        db.gCnn.Execute(QStringLiteral("COMMIT TRANSACTION"));
    } catch (const vb::VbError&) {
        try {
            db.gCnn.Execute(QStringLiteral("ROLLBACK TRANSACTION"));
        } catch (const vb::VbError&) {
        }
        // CargarGrid runs right after a save and inspects the first entry of this error list, so
        // an error left by the save could be taken for one of the page read.
        db.gCnn.ErrorsList().Clear();
    }
}

void VqDbGrid::cmdColumnas_Click() {
    FrmCampos dlg(this);
    QString todos = mCamposTodos;
    // The comma with a blank is replaced before the bare comma, or names would keep a leading
    // blank: "A, B,C" becomes "A|B|C|".
    dlg.gCampos = todos.replace(QLatin1String(", "), QLatin1String("|")).replace(QLatin1Char(','), QLatin1Char('|')) + QLatin1Char('|');
    // The chooser takes the list's last entry for the key: a list that names an ID column of its
    // own has no key appended, and its last column would go from the chooser.
    const QString clave = mPrimaryKey.isEmpty() ? QStringLiteral("ID") : mPrimaryKey;
    if (!mCamposTodos.endsWith(QStringLiteral(", ") + clave) && mCamposTodos != clave) dlg.gCampos += clave + QLatin1Char('|');
    dlg.gOrdinalSel = mOrdinalSel;
    dlg.gCamposSel = mCamposElegidos;
    dlg.Form_Load();
    ui::Op().ShowModal(QStringLiteral("FrmCampos"), &dlg, [&dlg] { return dlg.exec(); });
    // Cancelling returns before any member is touched, so the layout in use stays.
    if (dlg.Cancelar) return;
    mCamposSel.clear();
    mCamposElegidos.clear();
    const bool ninguno = dlg.gCamposSel.isEmpty();
    // One row is enough, since this query is run for its field names and types.
    QString sql = QStringLiteral("SELECT TOP 1 ") + AplicaEquivalencias(ninguno ? QStringLiteral("*") : dlg.gCamposSel) +
                  QStringLiteral(" FROM ") + mTabla;
    const QString formato = QString::number(mFormatDate);
    try {
        DB_Dll& db = ModGlobal::gDB.Get();
        ado::Recordset rs;
        db.AbrirRecordset(sql, rs);
        if (rs.State() == ado::adStateOpen) {
            // With columns chosen the last field is the key, appended below; with none every field
            // stays and the key follows them.
            const int campos = rs.FieldCount() - (ninguno ? 0 : 1);
            for (int i = 0; i < campos; ++i) {
                const ado::Field& f = rs.Fields(i);
                if (ninguno && (f.Type == ado::adLongVarWChar || f.Type == ado::adLongVarBinary)) continue;
                // Two lists grow side by side: mCamposElegidos holds plain names for the chooser,
                // mCamposSel the expressions to select. With mFormatDate 103, a field Fecha adds
                // "[Fecha]" to the first and "CONVERT(NVARCHAR,[Fecha],103) AS [Fecha]" to the
                // second.
                if (f.Type == ado::adDBTimeStamp) {
                    mCamposElegidos += (mCamposElegidos.isEmpty() ? QString() : QStringLiteral(",")) + QLatin1Char('[') + f.Name +
                                       QLatin1Char(']');
                    mCamposSel += (mCamposSel.isEmpty() ? QStringLiteral(" CONVERT(NVARCHAR,[") : QStringLiteral(", CONVERT(NVARCHAR,[")) +
                                  f.Name + QStringLiteral("],") + formato + QStringLiteral(") AS [") + f.Name + QLatin1Char(']');
                } else {
                    const QString nombre = QLatin1Char('[') + f.Name + QLatin1Char(']');
                    mCamposElegidos += (mCamposElegidos.isEmpty() ? QString() : QStringLiteral(", ")) + nombre;
                    mCamposSel += (mCamposSel.isEmpty() ? QString() : QStringLiteral(", ")) + nombre;
                }
            }
        }
        db.CierraRecordset(rs);
    } catch (const vb::VbError&) {
    }
    // The key closes both lists, which is what lets the next call drop the last field as the key.
    // If the query gave no fields, the key is the whole list.
    mCamposSel += (mCamposSel.isEmpty() ? QString() : QStringLiteral(", ")) + clave;
    mCamposElegidos += (mCamposElegidos.isEmpty() ? QString() : QStringLiteral(", ")) + clave;
    mOrdinalSel = dlg.gOrdinalSel;
    mCampos = dlg.gCamposOrden;
    CargarCampos();
    // The layout is saved under the same condition on which LoadVqDBGrid reads it, the chooser's
    // button being shown.
    if (!cmdColumnas->isHidden()) GrabaCampos();
    // Zero makes ArmaOrden go back to the source's own order, as the column sorted before may no
    // longer be listed.
    mOrdenSent = 0;
    CargarGrid();
}
