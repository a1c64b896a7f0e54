// The article rows ("IN") of the print data under their section-title block, with the lots of
// each line joined into its row, the voucher's lot summary ("ZZ") and one row per distinct
// customs-dispatch text ("XX"); and, for a delivery note made from an order in retail mode, the
// order's lines still pending.
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_Configuracion.h"
#include "data/ModGlobal_SQL.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Conversions.h"
#include "printing/ModGlobal_DatosImpresion_Secciones.h"
#include "stock/ModGlobal_SeriesLotes.h"

namespace datosimpresion {

using ModGlobal::LiteralSQL;

namespace {

// Turns each stored article line into print rows and passes its lot text from step to step.
// FilaArticulo inserts the "IN" row and leaves the lot text in a variable of the loop, from which
// FilaDespacho makes the "XX" row. The lot summary grows from line to line and is written once as
// the "ZZ" row after the loop. FilasPendientes goes through the lines of the original order
// instead and writes those still pending with quantity 0. Rows built from pairs share gCamposSQL,
// so each goes from ParesClave to InsertaPares before another begins.
const QChar kFinDeLote(0xFF);

// Holds copies of the texts, so the recordset can be closed before they are used.
struct Despacho {
    QString ControladoPor;
    QString Descripcion;
};

// The customs dispatch recorded for a lot; nullopt when there is none.
std::optional<Despacho> BuscaDespacho(const QString& lote) {
    ado::Recordset rs;
    // The column is trimmed in the query, so blanks stored around a lot number do not hide its
    // dispatch. If several rows match, the first one is taken.
    if (!Abre(QStringLiteral(" select * from stk_despachos where ltrim(rtrim(NroLote)) = ") +
                  LiteralSQL(lote.trimmed() + QLatin1Char(' ')),
              rs)) {
        // Closed here as well, because Abre also returns false for a recordset that is open but
        // empty.
        ModGlobal::gDB->CierraRecordset(rs);
        return std::nullopt;
    }
    Despacho d{Texto(rs, QStringLiteral("ControladoPor")), Texto(rs, QStringLiteral("Descripcion"))};
    ModGlobal::gDB->CierraRecordset(rs);
    return d;
}

// The price and line total of an article row: with VAT added for a pro-forma whose price was
// stored without it, for a registered customer, when the setting asks for it.
std::pair<QString, QString> Precios(const Cpte& c, ado::Recordset& rs) {
    // Kept as variants so that a null can be told from a zero in the test below.
    const vb::Variant importe = rs[QStringLiteral("Importe")], sinIva = rs[QStringLiteral("Importe_S_IVA")],
                      alicuota = rs[QStringLiteral("AlicIVA")];
    // The null checks stand before the conversions, which are skipped as soon as one condition
    // fails. Equal prices with and without VAT, together with a rate above zero, show that the
    // stored price lacks the tax. The type comes from the line, the VAT condition from the
    // voucher.
    const bool agregaIva =
        ModGlobal::Cfg(QStringLiteral("RobaIvaProforma")).compare(QLatin1String("SI"), Qt::CaseInsensitive) == 0 &&
        (Igual(Texto(rs, QStringLiteral("TC")), "FP") || Igual(Texto(rs, QStringLiteral("TC")), "NCFP")) &&
        Texto(*c.Rs, QStringLiteral("CondicionIva")).trimmed() == QLatin1String("1") && !vb::IsNull(importe) &&
        !vb::IsNull(sinIva) && !vb::IsNull(alicuota) && vb::CCur(importe) == vb::CCur(sinIva) && vb::CDbl(alicuota) > 0;
    if (!agregaIva) return {Importe(Texto(rs, QStringLiteral("Importe"))), Importe(Texto(rs, QStringLiteral("Total")))};
    const double alic = vb::CDbl(alicuota);
    // With a rate of 21, a price of 100 becomes 100 + 100 * 21 / 100 = 121, and a total of 200
    // becomes 242.
    const auto conIva = [alic](const vb::Variant& v) {
        const double x = vb::CDbl(v);
        return Importe(vb::CStr(vb::Currency::FromDouble(x + x * alic / 100)));
    };
    return {conIva(importe), conIva(rs[QStringLiteral("Total")])};
}

}  // namespace

namespace {

// The lot texts of a line: `lotes` the one of Columna8 (the lots that carry a quantity, with
// their dispatch, or the raw list), and the line's part of the voucher's lot summary.
void LotesDeLaLinea(const Cpte& c, ado::Recordset& rs, QString& lotes, QString& resumen) {
    const UtilTexto util;
    const QString nroLote = Texto(rs, QStringLiteral("Nro_Lote"));
    // A separate variable for the call below, so that nroLote keeps the raw list for the credit
    // note and for the fallback.
    QString listaLotes = nroLote;
    lotes = ModGlobal::Cuenta_Series_Lotes(listaLotes, Texto(rs, QStringLiteral("Nro_Serie")));
    // Taken before the dispatch is added, so the summary carries lots without dispatch texts.
    QString resumenLinea = lotes;
    // A credit note sums up every lot it returns.
    if (Igual(c.TC, "NC")) resumenLinea = util.QuitaCaracteres(nroLote, kFinDeLote, QStringLiteral("|"));
    // Limits the share of one line in the summary; the summary as a whole is not cut here.
    if (resumenLinea.trimmed().size() > 50) resumenLinea = util.AjustaTexto(resumenLinea.trimmed(), 50);
    // With no counted lot the raw list is used as it stands, and no dispatch is looked up.
    if (lotes.trimmed().isEmpty()) {
        lotes = nroLote;
    } else if (const auto d = BuscaDespacho(lotes)) {
        // Lot "L5" controlled by "77" with origin "Brasil" gives "L5 /77/Orig.Brasil" before the
        // clean-up; a blank part is left out together with its label.
        QString conDespacho = lotes.trimmed();
        if (!d->ControladoPor.trimmed().isEmpty()) conDespacho += QStringLiteral(" /") + d->ControladoPor.trimmed();
        if (!d->Descripcion.trimmed().isEmpty())
            conDespacho += QStringLiteral("/Orig.") + util.ConvierteTexto(d->Descripcion).trimmed();
        lotes = util.LimpiaTexto(conDespacho);
    }
    // A blank goes in front even when the line has no lot; FilasArticulos trims the ends of the
    // finished text.
    resumen += QLatin1Char(' ') + resumenLinea.trimmed();
}

// The "IN" row of the line; a row the database refuses is shown by its first error.
void FilaArticulo(const Cpte& c, const QString& seccion, ado::Recordset& rs, QString& lotes, QString& resumen) {
    const UtilTexto util;
    DB_Dll& db = ModGlobal::gDB.Get();
    const auto texto = [&rs](const char* campo) { return LiteralSQL(Texto(rs, QString::fromLatin1(campo))); };
    // Apostrophes are taken out of the description, which serves both Columna2 and, cut to 50
    // characters, Columna16.
    const QString descripcion =
        util.QuitaCaracteres(Texto(rs, QStringLiteral("Descripcion")).trimmed(), QStringLiteral("'"));
    // Worked out before the row is started. An error anywhere before InsertaPares means that no
    // row is written for the line.
    const auto [precio, total] = Precios(c, rs);
    ParesClave(c, "IN");
    Par(QStringLiteral("Columna1"), LiteralSQL(Texto(rs, QStringLiteral("IdArticulo")).trimmed()));
    Par(QStringLiteral("Columna2"), LiteralSQL(descripcion));
    Par(QStringLiteral("Columna3"), texto("IdUnidad"));
    Par(QStringLiteral("Columna4"), texto("Cantidad"));
    Par(QStringLiteral("Columna5"), LiteralSQL(precio));
    Par(QStringLiteral("Columna6"), LiteralSQL(total));
    Par(QStringLiteral("Columna7"), LiteralSQL(Importe(Texto(rs, QStringLiteral("Importe_S_IVA")))));
    // Called in the middle of the row because Columna8 needs its result. It also adds to the
    // voucher's summary, which therefore keeps the lots of a line whose insert is refused later.
    LotesDeLaLinea(c, rs, lotes, resumen);
    // Only the stored text is cut to 50 characters; lotes keeps its full length for FilaDespacho.
    Par(QStringLiteral("Columna8"), LiteralSQL(util.AjustaTexto(lotes.trimmed(), 50)));
    ParesSeriesYUnidades(rs);
    Par(QStringLiteral("CANTIDAD_ORIGEN"), db.SQLValue(rs[QStringLiteral("CANTIDAD_ORIGEN")], QStringLiteral("@")));
    // Columns 16 and 17 change meaning with this switch: Ud_Pr and Importe_Ud when it is on, the
    // short description and the VAT rate when it is off. A form that reads them must match the
    // mode.
    if (ModGlobal::gMaderera) {
        Par(QStringLiteral("COLUMNA16"), db.SQLValue(rs[QStringLiteral("Ud_Pr")], QStringLiteral("'")));
        Par(QStringLiteral("COLUMNA17"), db.SQLValue(rs[QStringLiteral("Importe_Ud")], QStringLiteral("@")));
    } else {
        Par(QStringLiteral("COLUMNA17"), db.SQLValue(rs[QStringLiteral("AlicIVA")], QStringLiteral("@")));
        Par(QStringLiteral("Columna16"), LiteralSQL(util.AjustaTexto(descripcion, 50)));
        // One lookup per article line; the supplier's code travels in PiedePagina of the article
        // row.
        const QString proveedor = db.DatosTabla(
            QStringLiteral("V_MA_ARTICULOS"), Texto(rs, QStringLiteral("IdArticulo")).trimmed(),
            QStringLiteral("CodigoArtProveedor"), QStringLiteral("idarticulo"), ado::adBSTR, QString(), true, true);
        Par(QStringLiteral("PiedePagina"), LiteralSQL(proveedor.trimmed()));
    }
    // False means that the connection's error list has at least one entry, so Item(0) exists. The
    // box holds up the printing until it is answered.
    if (!InsertaPares(seccion)) ui::Op().MsgBox(db.gCnn.ErrorsList().Item(0).Description, ui::vbOKOnly);
}

// The "XX" row of a line whose lot text is a lot with a recorded dispatch, once per text.
void FilaDespacho(const Cpte& c, const QString& seccion, QString& lotes) {
    const UtilTexto util;
    // A lone bar is a separator with no lot, so it is treated as empty.
    if (lotes.trimmed() == QLatin1String("|")) lotes.clear();
    if (lotes.trimmed().isEmpty()) return;
    const auto d = BuscaDespacho(lotes);
    if (!d) return;
    // Lot "L5" controlled by "77" with origin "Brasil" reads "L5 - 77 Orig.Brasil" before the
    // clean-up.
    const QString texto =
        util.LimpiaTexto(lotes + QStringLiteral(" - ") + util.ConvierteTexto(d->ControladoPor).trimmed() +
                         QStringLiteral(" Orig.") + d->Descripcion.trimmed());
    // The check and the insert travel in one statement. The check compares the full key and the
    // text, so two lines with the same dispatch text leave one row.
    Ejecuta(
        seccion,
        QStringLiteral("if not exists(select Usuario,TC,IdComprobante,IdComplemento,Tipo,SECCION from Aux_MV_Cpte "
                       "where Usuario = ") +
            LiteralSQL(UsuarioImpresion()) + QStringLiteral(" and TC = ") + LiteralSQL(c.TC) +
            QStringLiteral(" and IdComprobante = ") + LiteralSQL(c.IdComprobante()) +
            QStringLiteral(" and IdComplemento = ") + LiteralSQL(c.IdComplemento) +
            QStringLiteral(" and Tipo = 'XX' and SECCION = ") + LiteralSQL(texto) +
            QStringLiteral(")  INSERT INTO Aux_MV_Cpte(Usuario,TC,IdComprobante,IdComplemento,Tipo,SECCION) VALUES (") +
            ValoresClave(c) + QStringLiteral(",'XX',") + LiteralSQL(texto) + QLatin1Char(')'));
}

}  // namespace

void FilasArticulos(const Cpte& c) {
    const QString seccion = QStringLiteral("articulos");
    ado::Recordset rs;
    QString resumen;  // the lots of all lines, each after one blank
    std::vector<vb::TrappedStep> pasos = {
        {QStringLiteral("lectura"),
         [&] {
             // Sorted by ID so that the printed lines keep a fixed order. The result of Abre is
             // ignored because the next step tests the recordset itself.
             Abre(QStringLiteral("SELECT * FROM V_MV_CPTEINSUMOS ") + c.FiltroComprobante +
                      QStringLiteral(" ORDER BY ID"),
                  rs);
         }},
        {QStringLiteral("lineas"),
         [&] {
             // A voucher without articles gets no title block, and its summary stays empty, so no
             // "ZZ" row is written either.
             if (rs.State() != ado::adStateOpen || rs.BOF() || rs.EOF_()) return;
             BloqueTitulo(c, EsPresupuestoUOrden(c) ? QStringLiteral("Insumos - Materiales a Utilizar - Productos")
                                                    : QStringLiteral("Insumos - Materiales Utilizados - Productos"));
             for (; !rs.EOF_(); rs.MoveNext()) {
                 // New for each line, so a lot cannot pass to the next one. Both steps share it,
                 // and the second still runs after an ignored error in the first.
                 QString lotes;
                 const bool seguir = CorreSeccion(
                     seccion, {{QStringLiteral("fila"), [&] { FilaArticulo(c, seccion, rs, lotes, resumen); }},
                               {QStringLiteral("despacho"), [&] { FilaDespacho(c, seccion, lotes); }}});
                 // Reached only after an abort in the line's section. The summary step still
                 // follows, with the lots gathered so far.
                 if (!seguir) break;
             }
         }},
        {QStringLiteral("resumen de lotes"),
         [&] {
             // Lines with lots "L1" and "L2" have built " L1 L2", which becomes "L1 L2"; a summary
             // of blanks alone becomes empty and is skipped.
             resumen = resumen.trimmed();
             if (resumen.isEmpty()) return;
             Ejecuta(seccion,
                     QStringLiteral(
                         "INSERT INTO Aux_MV_Cpte(Usuario,TC,IdComprobante,IdComplemento,Tipo,SECCION) VALUES (") +
                         ValoresClave(c) + QStringLiteral(",'ZZ',") + LiteralSQL(resumen) + QLatin1Char(')'));
         }},
    };
    CorreSeccion(seccion, pasos);
    ModGlobal::gDB->CierraRecordset(rs);
}

void FilasPendientes(const Cpte& c) {
    const QString seccion = QStringLiteral("pendientes del pedido");
    const UtilTexto util;
    DB_Dll& db = ModGlobal::gDB.Get();
    ado::Recordset rs;
    std::vector<vb::TrappedStep> pasos = {
        {QStringLiteral("lectura"),
         [&] {
             // Leaving here or at the next test keeps rs closed, and the following step then does
             // nothing. Only a note made from an "NP" order goes on.
             if (vb::IsNull((*c.Rs)[QStringLiteral("ComprobanteOrigen")])) return;
             if (!Igual(Texto(*c.Rs, QStringLiteral("TcOrigen")), "NP")) return;
             Abre(QStringLiteral("SELECT * FROM V_MV_CPTEINSUMOS WHERE TC = 'NP' AND IDCOMPROBANTE =") +
                      LiteralSQL(Texto(*c.Rs, QStringLiteral("ComprobanteOrigen"))) + QStringLiteral("  ORDER BY ID"),
                  rs);
         }},
        {QStringLiteral("lineas"),
         [&] {
             if (rs.State() != ado::adStateOpen || rs.BOF() || rs.EOF_()) return;
             // Written before the lines are checked, so the title appears whenever the order has
             // lines, even if none is pending.
             BloqueTitulo(c, QStringLiteral("Insumos - Materiales Utilizados - Productos (Sin Preparación)"));
             for (; !rs.EOF_(); rs.MoveNext()) {
                 const bool seguir = CorreSeccion(
                     seccion,
                     {{QStringLiteral("fila"), [&] {
                           const QString articulo = Texto(rs, QStringLiteral("IdArticulo"));
                           // The view is asked by order and article, not by line: an article that
                           // appears twice in the order has both lines written or both skipped.
                           // The return ends only this line's step, and the loop goes on.
                           if (!db.ExisteEnTabla(QStringLiteral("VT_V_MV_Insumos_NPPendiente"), QString(), QString(),
                                                 nullptr, ado::adBSTR,
                                                 QStringLiteral(" TC = 'NP' AND IDCOMPROBANTE = ") +
                                                     LiteralSQL(Texto(rs, QStringLiteral("IdComprobante"))) +
                                                     QStringLiteral(" AND IDARTICULO = ") + LiteralSQL(articulo),
                                                 true))
                               return;
                           ParesClave(c, "IN");
                           Par(QStringLiteral("Columna1"), LiteralSQL(articulo.trimmed()));
                           Par(QStringLiteral("Columna2"),
                               LiteralSQL(util.QuitaCaracteres(Texto(rs, QStringLiteral("Descripcion")).trimmed(),
                                                               QStringLiteral("'"))));
                           Par(QStringLiteral("Columna3"), LiteralSQL(Texto(rs, QStringLiteral("IdUnidad"))));
                           // Nothing of this line is delivered by the note, so the quantity is a
                           // fixed 0 and the ordered one goes to CANTIDAD_ORIGEN: an order for 6
                           // prints 0 against 6.
                           Par(QStringLiteral("Columna4"), LiteralSQL(QStringLiteral("0")));
                           Par(QStringLiteral("Columna5"), LiteralSQL(Importe(Texto(rs, QStringLiteral("Importe")))));
                           Par(QStringLiteral("Columna6"), LiteralSQL(Importe(Texto(rs, QStringLiteral("Total")))));
                           Par(QStringLiteral("Columna7"),
                               LiteralSQL(Importe(Texto(rs, QStringLiteral("Importe_S_IVA")))));
                           // The lot text is stored without its bars; pending lines look up no
                           // dispatch and add nothing to the lot summary.
                           Par(QStringLiteral("Columna8"),
                               LiteralSQL(util.LimpiaTexto(util.QuitaCaracteres(Texto(rs, QStringLiteral("Nro_Lote")),
                                                                                QStringLiteral("|")))
                                              .trimmed()));
                           ParesSeriesYUnidades(rs);
                           Par(QStringLiteral("CANTIDAD_ORIGEN"),
                               db.SQLValue(Texto(rs, QStringLiteral("Cantidad")), QStringLiteral("@")));
                           // A refused row is only noted in the log here, while FilaArticulo also
                           // shows a message.
                           InsertaPares(seccion);
                       }}});
                 if (!seguir) break;
             }
         }},
    };
    CorreSeccion(seccion, pasos);
    db.CierraRecordset(rs);
}

}  // namespace datosimpresion
