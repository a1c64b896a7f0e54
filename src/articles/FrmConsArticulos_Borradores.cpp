// The article query window's named drafts: the cart saved under a name (header and lines in one
// transaction, a new number read inside it, the save run again when another station took the
// number or the name) and a stored draft loaded back into the cart in the order it was saved.
#include "articles/FrmConsArticulos.h"
#include "platform/vb/Strings.h"
#include "common/ModGlobal_Acciones.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilObjetos.h"
#include "common/UtilTexto.h"
#include "cpte/ColumnasGrillas.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_SQL.h"
#include "platform/db/Ado.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/VbError.h"
#include "voucherdata/ClsCmnCptes.h"
#include <limits>

namespace A = ColArticulos;

namespace {

// Upper limit on runs of GrabaBorrador for one save, the first run included.
constexpr int kIntentos = 3;
// Native error number that marks a key collision; GrabaBorrador looks for it to tell a save worth
// running again from any other failure.
constexpr long kDuplicado = 2627;

// One line per error: every error but the last when there are several, as the server lists a
// failing statement's error before the batch's own.
QString LineasDeError(const ado::Errors& errores, long& Nativo) {
    QString lineas;
    const long n = errores.Count();
    // With three errors the first two are listed; a single error is kept, since dropping it would
    // leave no text. An empty collection gives an empty string and leaves Nativo as the caller set
    // it, which GrabaBorrador uses to fall back on the exception.
    const long hasta = n > 1 ? n - 1 : n;
    for (long i = 0; i < hasta; ++i) {
        const ado::Error& e = errores.Item(i);
        if (i == 0) Nativo = e.NativeError;
        lineas += QString::number(e.NativeError) + QStringLiteral(" : ") + e.Description + vb::vbCrLf;
    }
    return lineas;
}

}  // namespace

// Makes one attempt at the save and shows nothing to the operator. The result says whether it was
// stored, collided on a key or failed otherwise; Mensaje, Lote and Nativo carry the error text,
// the statements sent and the error number for the caller to log.
FrmConsArticulos::Guardado FrmConsArticulos::GrabaBorrador(ado::Connection& Cn, const QString& Nombre,
                                                           const QString& Detalle,
                                                           const std::vector<LineaBorrador>& Lineas, QString& Mensaje,
                                                           QString& Lote, long& Nativo) {
    using ModGlobal::LiteralSQL;
    // The caller passes the same variables on each attempt, so they are emptied here; otherwise
    // Lote would pile up the statements of earlier attempts.
    Mensaje.clear();
    Lote.clear();
    Nativo = 0;
    // The statement is noted before it runs, so the one that fails is also in Lote.
    const auto ejecuta = [&](const QString& sentencia) {
        Lote += sentencia + vb::vbCrLf;
        return Cn.Execute(sentencia);
    };
    // The catch block reads this collection, so errors left by earlier work on the shared
    // connection must not be taken for this save's.
    Cn.Errors_().Clear();
    try {
        Cn.BeginTrans();
        // Zero stands for a name not stored yet; a stored name keeps its number and has its rows
        // replaced.
        qint64 numero = 0;
        ado::RecordsetPtr rs = ejecuta(QStringLiteral("SELECT IdCpteModelo FROM V_CPTES_MODELO_CAB WHERE nombre = ") +
                                       LiteralSQL(Nombre));
        if (rs && rs->State() == ado::adStateOpen && !rs->EOF_()) numero = vb::CLng((*rs)[QStringLiteral("IdCpteModelo")]);
        // Old header and lines go inside the transaction, so a later failure brings the previous
        // draft back with the rollback.
        ejecuta(QStringLiteral("DELETE V_CPTES_MODELO_CAB WHERE IdCpteModelo = ") + QString::number(numero));
        ejecuta(QStringLiteral("DELETE V_CPTES_MODELO_DET WHERE IdCpteModelo = ") + QString::number(numero));
        // A new name takes the highest number plus one: 41 gives 42. On an empty table MAX is
        // null, numero stays 0 and the draft becomes 1.
        if (numero == 0) {
            rs = ejecuta(QStringLiteral("SELECT MAX(IdCpteModelo) AS MAYOR FROM V_CPTES_MODELO_CAB"));
            if (rs && rs->State() == ado::adStateOpen && !rs->EOF_() && !vb::IsNull((*rs)[QStringLiteral("MAYOR")]))
                numero = vb::CLng((*rs)[QStringLiteral("MAYOR")]);
            // Checked before the increment because AsignarDatos2 narrows the number to 32 bits.
            // The throw lands in the catch below, which rolls back and, if the connection lists no
            // errors, reports error 6.
            if (numero >= std::numeric_limits<int32_t>::max())
                throw vb::VbError(6, QStringLiteral("Desbordamiento"), QStringLiteral("ACTUALIZAR DATOS"));
            ++numero;
        }
        const QString n = QString::number(numero);
        ejecuta(QStringLiteral("INSERT INTO V_CPTES_MODELO_CAB (IdCpteModelo, nombre, DETALLE, TCDefault, DepositoOrigen, "
                               "DepositoDestino, IdMotivoStock, AnclarAlMenu) VALUES (") +
                n + QStringLiteral(", ") + LiteralSQL(Nombre) + QStringLiteral(", ") + LiteralSQL(Detalle) +
                QStringLiteral(", '@@@@', '', '', '', '0')"));
        // Insertion order matters: AsignarDatos2 reads the lines back by ID. Cantidad goes into
        // the statement without quotes, so it must already be the text of a number, as
        // ActualizarDatos prepares it.
        for (const LineaBorrador& l : Lineas)
            ejecuta(QStringLiteral("INSERT INTO V_CPTES_MODELO_DET (IdCpteModelo, IdArticulo, Cantidad, IdUnidad) VALUES (") +
                    n + QStringLiteral(", ") + LiteralSQL(l.IdArticulo) + QStringLiteral(", ") + l.Cantidad +
                    QStringLiteral(", ") + LiteralSQL(l.IdUnidad) + QLatin1Char(')'));
        Cn.CommitTrans();
        return Guardado::Hecho;
    } catch (const vb::VbError& e) {
        // The whole collection is searched because the collision may be listed beside other
        // errors, in any position.
        bool duplicado = false;
        for (long i = 0; i < Cn.Errors_().Count(); ++i) duplicado = duplicado || Cn.Errors_().Item(i).NativeError == kDuplicado;
        Mensaje = LineasDeError(Cn.Errors_(), Nativo);
        // An error raised by the program rather than the server leaves no text in the collection;
        // number and description then come from the exception.
        if (Mensaje.trimmed().isEmpty()) {
            Nativo = e.Number;
            Mensaje = QString::number(e.Number) + QStringLiteral(" : ") + e.Description + vb::vbCrLf;
        }
        Cn.Errors_().Clear();
        // A failing rollback is swallowed so that the error that stopped the save is still the one
        // reported.
        vb::RunIgnoringErrors({[&] {
            if (Cn.State() == ado::adStateOpen) Cn.RollbackTrans();
        }});
        return duplicado ? Guardado::Duplicado : Guardado::Fallido;
    }
}

// Saves the cart under the name in the NOMBRE box. HayError is the outcome left for the rest of
// the form: it stays false after a good save and turns true when the attempts end without one.
void FrmConsArticulos::ActualizarDatos() {
    // Each save starts clean: a field refused earlier does not turn this save into a rollback.
    HayError = false;
    const UtilTexto util;
    ui::TextBox* cajaNombre = Caja(QStringLiteral("NOMBRE"));
    ui::TextBox* cajaDetalle = Caja(QStringLiteral("DETALLE"));
    const QString nombre = cajaNombre->Text().trimmed();
    if (nombre.isEmpty()) {
        ui::MsgBox(QStringLiteral("Debe asignarle un nombre para poder grabar"), ui::vbInformation,
                   QStringLiteral("Aviso al operador"));
        return;
    }
    // The cart is copied once, before the attempts, so each of them writes the same lines. Rows
    // without a code are skipped, among them the blank row Insertar leaves at the end.
    std::vector<LineaBorrador> lineas;
    const ui::GridModel& g = *MSFlexGrid2;
    for (int r = 1; r < g.Rows(); ++r) {
        const QString codigo = g.TextMatrix(r, A::IdArticulo).trimmed();
        if (codigo.isEmpty()) continue;
        lineas.push_back({util.Rellena(codigo, 25), util.TextoACurrency(g.TextMatrix(r, A::Cantidad).trimmed()).ToString(),
                          util.Rellena(g.TextMatrix(r, A::IdUnidad).trimmed(), 4)});
    }
    ado::Connection& cn = ModGlobal::gDB->gCnn;
    QString mensaje, lote;
    long nativo = 0;
    Guardado hecho = Guardado::Fallido;
    // Just a key collision leads to another run. Each run reads the name and the highest number
    // afresh, so a number taken meanwhile is passed over, and a name stored meanwhile is found and
    // replaced. A collision on the third run counts as a failure.
    for (int intento = 0; intento < kIntentos; ++intento) {
        hecho = GrabaBorrador(cn, nombre, cajaDetalle->Text().trimmed(), lineas, mensaje, lote, nativo);
        if (hecho != Guardado::Duplicado) break;
    }
    if (hecho == Guardado::Hecho) return;
    HayError = true;
    QString proceso;
    // A failure while logging is ignored, so the operator still gets the message below. Lote and
    // mensaje belong to the last attempt.
    vb::RunIgnoringErrors({[&] { ModGlobal::RegistraErrorBD(lote, proceso, static_cast<int32_t>(nativo), mensaje); }});
    if (!mensaje.trimmed().isEmpty()) ui::MsgBox(mensaje, ui::vbCritical, QStringLiteral("Aviso al Operador!"));
}

// Replaces the cart with the draft named in the NOMBRE box. The steps run in order and share
// hallado, numero and lineas: find the header, reset the grids, read the lines, write them to the
// grid.
void FrmConsArticulos::AsignarDatos2() {
    DB_Dll& db = ModGlobal::gDB.Get();
    const UtilTexto util;
    ui::TextBox* cajaNombre = Caja(QStringLiteral("NOMBRE"));
    int32_t numero = 0;
    struct Linea {
        QString Codigo, Unidad, Cantidad;
    };
    std::vector<Linea> lineas;
    bool hallado = false;
    const bool completo = vb::RunTrapped(
        {[&] {
             ado::Recordset rs;
             hallado = db.ExisteEnTabla(QStringLiteral("V_CPTES_MODELO_CAB"), cajaNombre->Text().trimmed(),
                                        QStringLiteral("Nombre"), &rs);
             if (hallado) {
                 UtilControles::LlenaCampos(txtFields, rs);
                 numero = static_cast<int32_t>(vb::CLng(rs[QStringLiteral("IdCpteModelo")]));
             }
             db.CierraRecordset(rs);
         },
         [&] {
             // An unknown name leaves the current cart as it is.
             if (!hallado) return;
             InicializaGrids();
         },
         [&] {
             if (!hallado) return;
             // The lines in the order they were saved (their identity), on every engine.
             QString sql = QStringLiteral("select * from v_cptes_modelo_det where idcptemodelo = ") + QString::number(numero) +
                           QStringLiteral(" ORDER BY ID");
             ado::Recordset rs;
             db.AbrirRecordset(sql, rs);
             while (rs.State() == ado::adStateOpen && !rs.EOF_()) {
                 vb::Currency c = util.TextoACurrency(util.TextoCampo(rs[QStringLiteral("Cantidad")]).trimmed());
                 // The cart receives quantities without sign: a stored -3 is loaded as 3.
                 if (c < vb::Currency()) c = vb::Currency() - c;
                 lineas.push_back({util.TextoCampo(rs[QStringLiteral("IdArticulo")]).trimmed(),
                                   util.TextoCampo(rs[QStringLiteral("IdUnidad")]).trimmed(), vb::CStr(c)});
                 rs.MoveNext();
             }
             db.CierraRecordset(rs);
         },
         [&] {
             ui::GridModel& g = *MSFlexGrid2;
             for (size_t i = 0; i < lineas.size(); ++i) {
                 // The first line uses the last row the reset grid already has, and each later one
                 // adds a row, so three lines add two.
                 if (i > 0) g.SetRows(g.Rows() + 1);
                 const int r = g.Rows() - 1;
                 g.SetRow(r);
                 g.SetCol(A::IdArticulo);
                 g.SetTextMatrix(r, A::IdArticulo, lineas[i].Codigo);
                 // The code goes through the edit box and CampoValida, as a typed one would, with
                 // row and column set beforehand so the validation finds its cell.
                 txtEdit2->SetText(lineas[i].Codigo);
                 mCampoActual = txtEdit2;
                 mCmnCptes->TextPropiedades(*txtEdit2, A::IdArticulo);
                 CampoValida(txtEdit2);
                 // Unit and quantity are written after the validation, so the draft's values are
                 // the ones that remain.
                 g.SetTextMatrix(r, A::IdUnidad, lineas[i].Unidad);
                 g.SetTextMatrix(r, A::Cantidad, lineas[i].Cantidad);
             }
         }},
        [&](const vb::VbError& e) { return util.DialogoError(e, ui::vbAbortRetryIgnore, QStringLiteral("Asignar Datos")); });
    (void)completo;
    if (!hallado) return;
    // Reached just when the header was found; the loaded cart is then also kept as the one in
    // progress.
    mBorradorCargado = true;
    GuardaBorradorEnCurso();
}
