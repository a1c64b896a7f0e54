// The article query window's purchase request: the cart's rows with a code and a quantity become
// one numbered request (header and lines) for the buyer, written in one transaction, numbered per
// point of sale inside it and numbered again when another station took the number first.
#include "articles/FrmConsArticulos.h"
#include "accounting/ast.h"
#include "common/ModGlobal_Globales.h"
#include "common/ModGlobal_Objetos.h"
#include "common/ModGlobal_Servidor.h"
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

namespace {

// Counts all the tries, the first one included.
constexpr int kIntentosSolicitud = 6;
// The largest value that fits the eight digits of the number's field.
constexpr qint64 kUltimoNumero = 99999999;
// SQL Server's own number for a broken primary key or unique constraint, compared with
// NativeError.
constexpr long kErrDuplicado = 2627;

}  // namespace

// Builds the three parts of a request number. The point of sale is the first one that
// Obtener_Nro_Comprobante_Contable gives for FC, RM or CC, in that order, and "0001" if none does;
// the number and letter it returns are not used.
void FrmConsArticulos::AsignaNroComprobanteSC(QString& Sucursal, QString& Numero, QString& Letra) {
    QString n, l, hasta = QStringLiteral("99999999");
    bool cambia = false;
    Sucursal.clear();
    for (const char* tc : {"FC", "RM", "CC"}) {
        cambia = false;
        hasta = QStringLiteral("99999999");
        ast::Obtener_Nro_Comprobante_Contable(QLatin1String(tc), Sucursal, n, l, cambia, QString(), ModGlobal::gUNegocio, hasta);
        if (!Sucursal.trimmed().isEmpty()) break;
    }
    if (Sucursal.trimmed().isEmpty()) Sucursal = QStringLiteral("0001");
    DB_Dll& db = ModGlobal::gDB.Get();
    ado::Recordset rs;
    // The numbers are text of fixed width padded with zeros, so within one point of sale the
    // greatest text is also the greatest number.
    QString sql = QStringLiteral("SELECT MAX(NROSOLICITUD) AS MAYOR FROM SOLICITUDCPRA WHERE NROSOLICITUD LIKE ") +
                  ModGlobal::LiteralSQL(Sucursal.left(4) + QLatin1Char('%'));
    db.AbrirRecordset(sql, rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
    qint64 numero = 1;
    if (rs.State() == ado::adStateOpen && !rs.EOF_()) {
        const vb::Variant mayor = rs.Fields(QStringLiteral("MAYOR")).Value;
        // From "000100000042X" the eight characters after the first four are "00000042", so the
        // next number is 43, written "00000043". With no earlier request MAX is null and the count
        // starts at 1.
        if (!vb::IsNull(mayor)) numero = UtilTexto().TextoCampo(mayor).mid(4, 8).toLongLong() + 1;
    }
    db.CierraRecordset(rs);
    // Past the last number the text has nine digits: the caller refuses it.
    Numero = QString::number(numero).rightJustified(8, QLatin1Char('0'));
    Letra = QStringLiteral("X");
}

// Each pass of the loop is a full attempt with its own transaction: take a number, write the
// header, write the lines, commit. The dates and the comment are read once before the loop, so a
// repeated attempt stores the same values.
void FrmConsArticulos::CmdSolicitudCpra_Click() {
    DB_Dll& db = ModGlobal::gDB.Get();
    ado::Connection& cn = db.gCnn;
    const UtilTexto util;
    const QDateTime carga = ModGlobal::FechaHoraServidor();
    const QDateTime comprometido = ModGlobal::FechaHoraServidor();
    const QString comentario = Caja(QStringLiteral("DETALLE"))->Text().trimmed();
    const auto texto = [&](const QString& t) { return db.SQLValue(vb::Variant(t), QStringLiteral("'")); };
    const auto fecha = [&](const QDateTime& d) { return db.SQLValue(vb::Variant(d), QStringLiteral("'")); };
    QString primerError;
    for (int intento = 0; intento < kIntentosSolicitud; ++intento) {
        QString sucursal, numero, letra, nro;
        // Tells the catch block how far the attempt got: true until the header is stored.
        bool enCabecera = true;
        int lineas = 0;
        try {
            cn.BeginTrans();
            AsignaNroComprobanteSC(sucursal, numero, letra);
            if (numero.size() > 8 || numero.toLongLong() > kUltimoNumero) {
                // The transaction ends before the message is shown, because otherwise it would
                // stay open until the operator answers.
                cn.RollbackTrans();
                ui::MsgBox(QStringLiteral("Se agotó la numeración de solicitudes del punto de venta ") + sucursal.left(4) +
                               QLatin1Char('.'),
                           ui::vbExclamation);
                return;
            }
            nro = sucursal.left(4) + numero + letra;
            cn.Execute(QStringLiteral("INSERT INTO SOLICITUDCPRA (NROSOLICITUD, FECHACARGA, FECHACOMPROMETIDO, USUARIO, "
                                      "COMENTARIO, PROVEEDORSUG, UNEGOCIO, Modo) VALUES (") +
                       texto(nro) + QStringLiteral(", ") + fecha(carga) + QStringLiteral(", ") + fecha(comprometido) +
                       QStringLiteral(", ") + texto(ModGlobal::gUsuarioLogeado) + QStringLiteral(", ") + texto(comentario) +
                       QStringLiteral(", '', ") + texto(ModGlobal::gUNegocio) + QStringLiteral(", 'Desde Zureri')"));
            enCabecera = false;
            const ui::GridModel& g = *MSFlexGrid2;
            for (int fila = 1; fila < g.Rows(); ++fila) {
                const QString codigo = g.TextMatrix(fila, ColArticulos::IdArticulo);
                if (codigo.isEmpty() || codigo.trimmed().isEmpty()) continue;
                // Val reads only the point as decimal sign and stops at a comma, so "2,5" is
                // turned into "2.5" first; unchanged it would count as 2. A blank quantity gives 0
                // and the row is skipped.
                const double cantidad = vb::Val(QString(g.TextMatrix(fila, ColArticulos::Cantidad)).replace(QLatin1Char(','), QLatin1Char('.')));
                if (!(cantidad > 0)) continue;
                // SECUENCIA is the cart row, not a running count: if row 2 has no quantity, the
                // lines are stored as 1 and 3.
                cn.Execute(QStringLiteral("INSERT INTO SOLICITUDCPRADET (NROSOLICITUD, IDARTICULO, DESCRIPCION, UNIMED, CANTIDAD, "
                                          "ESTADO, USUARIO, SECUENCIA, CLIENTE, OT, PRECIO) VALUES (") +
                           texto(nro) + QStringLiteral(", ") + texto(util.Rellena(codigo, 25)) + QStringLiteral(", ") +
                           texto(g.TextMatrix(fila, ColArticulos::Descripcion)) + QStringLiteral(", ") +
                           texto(util.Rellena(g.TextMatrix(fila, ColArticulos::IdUnidad), 4)) + QStringLiteral(", ") +
                           db.SQLValue(vb::Variant(vb::CStr(vb::Variant(cantidad))), QStringLiteral("@")) +
                           QStringLiteral(", 1, ") + texto(ModGlobal::gUsuarioLogeado) + QStringLiteral(", ") +
                           QString::number(fila) + QStringLiteral(", '', '', 0)"));
                ++lineas;
            }
            // A request without lines is not kept.
            if (lineas == 0) {
                cn.RollbackTrans();
                ui::MsgBox(QStringLiteral("El borrador no tiene artículos con cantidad para solicitar."), ui::vbInformation);
                return;
            }
            cn.CommitTrans();
        } catch (const vb::VbError& e) {
            bool duplicado = false;
            // The connection's errors are read before the rollback, since a further operation that
            // fails can replace them.
            for (const ado::Error& x : cn.Errors_()) duplicado = duplicado || x.NativeError == kErrDuplicado;
            // The rollback may itself fail, for example when BeginTrans was what failed. That
            // error is dropped so that the first cause is still the one reported.
            vb::RunIgnoringErrors({[&] { cn.RollbackTrans(); }});
            // Only the first attempt's error is kept for the final message.
            if (primerError.isEmpty()) primerError = e.Description;
            // Another station took the number: number again. A failing line ends the request.
            if (enCabecera || duplicado) continue;
            ui::MsgBox(e.Description, ui::vbOKOnly);
            return;
        }
        ui::MsgBox(QStringLiteral("Se ha generado la Solicitud de Compra nro: ") + nro +
                       QStringLiteral("\n-Puede realizar el seguimiento de su estado desde la opcion Solicitud de Compra!"),
                   ui::vbOKOnly);
        return;
    }
    // Reached only when all the attempts have failed.
    ui::MsgBox(primerError, ui::vbOKOnly);
}
