// The task rows ("TA") and the other-concept rows ("OC") of the print data, each under its
// section-title block. A task's additional text makes its description rich text; one holding an
// apostrophe is completed through the recordset of the row just inserted.
#include "common/ModGlobal_Formatos.h"
#include "common/ModGlobal_Minutos.h"
#include "common/ModGlobal_Objetos.h"
#include "common/ModGlobal_Servicios.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_SQL.h"
#include "printing/ModGlobal_DatosImpresion_Secciones.h"

namespace datosimpresion {

using ModGlobal::LiteralSQL;

namespace {

// The "TA" row of a task line. An additional text makes the description rich text; one holding
// an apostrophe is left out of the insert and comes back in `completo` for the completion.
bool FilaTarea(const Cpte& c, const QString& seccion, ado::Recordset& rs, QString& completo) {
    const UtilTexto util;
    const QString d = Texto(rs, QStringLiteral("Descripcion")).trimmed();
    const QString a = Texto(rs, QStringLiteral("descripcionadicional"));
    QString descripcion = d;
    // The cleaned text only decides whether there is an additional text; what goes into the
    // description is `a` as it was read, neither cleaned nor trimmed.
    if (!util.LimpiaTexto(a.trimmed()).isEmpty()) {
        const QString inicio = QStringLiteral("{\\rtf1\\ansi\\deff0 ") + d + QStringLiteral("\r\n ");
        descripcion = inicio + a;
        // Only the opening (header and trimmed description) goes into the insert here, and
        // `completo` takes the whole text. Without an apostrophe `completo` stays empty, which
        // FilasTareas reads as nothing to complete.
        if (ModGlobal::ContieneComilla(a)) {
            completo = descripcion;
            descripcion = inicio;
        }
    }
    // Six blanks stand in the hours column when a work order (OT) hides its amounts; for any other
    // voucher they are overwritten below.
    QString horas = QStringLiteral("      ");
    if (!(Igual(c.TC, "OT") && c.OcultaImportesOT)) {
        // FormateaMinutos needs both variables as arguments; only the text it returns is used in
        // the row.
        int32_t h = 0, m = 0;
        horas = ModGlobal::FormateaMinutos(util.TextoADouble(Texto(rs, QStringLiteral("Horas"))), h, m, false);
    }
    // The key pairs and the column pairs are gathered call by call, and InsertaPares, which
    // receives only the section name, turns them into one insert. Nothing that starts another row
    // may come between these calls.
    ParesClave(c, "TA");
    Par(QStringLiteral("Columna1"), LiteralSQL(Texto(rs, QStringLiteral("IDTAREA")).trimmed()));
    Par(QStringLiteral("Columna2"), LiteralSQL(descripcion));
    Par(QStringLiteral("Columna3"), LiteralSQL(QStringLiteral(" ")));
    Par(QStringLiteral("Columna4"), LiteralSQL(horas));
    Par(QStringLiteral("Columna5"), LiteralSQL(Importe(Texto(rs, QStringLiteral("ValorHora")))));
    Par(QStringLiteral("Columna6"), LiteralSQL(Importe(Texto(rs, QStringLiteral("Total")))));
    Par(QStringLiteral("Columna7"), LiteralSQL(Importe(Texto(rs, QStringLiteral("ValorHora_s_iva")))));
    return InsertaPares(seccion);
}

}  // namespace

// Reads the voucher's tasks and writes a title block, then one row per task, in ID order. Reading
// and writing are separate trapped steps that share `rs`, so the second has to cope with a first
// one that did not open it.
void FilasTareas(const Cpte& c) {
    const QString seccion = QStringLiteral("tareas");
    ado::Recordset rs;
    // The steps capture the locals by reference, so the list has to run inside this function,
    // while `rs`, `c` and `seccion` are alive.
    std::vector<vb::TrappedStep> pasos = {
        {QStringLiteral("lectura"),
         [&] {
             Abre(QStringLiteral("SELECT * FROM V_MV_CPTETAREAS  ") + c.FiltroComprobante +
                      QStringLiteral(" ORDER BY ID "),
                  rs);
         }},
        {QStringLiteral("lineas"),
         [&] {
             // A failed reading can leave the recordset closed, so its state is tested before its
             // position. Leaving here also means a voucher without tasks gets no title block.
             if (rs.State() != ado::adStateOpen || rs.BOF() || rs.EOF_()) return;
             BloqueTitulo(c, EsPresupuestoUOrden(c) ? QStringLiteral("Detalles de Tareas a Realizar")
                                                    : QStringLiteral("Detalles de Tareas Realizadas"));
             for (; !rs.EOF_(); rs.MoveNext()) {
                 // Declared inside the loop so that each task starts with an empty text; a value
                 // left from the previous row would be written into this one.
                 QString completo;  // the whole description, when the insert carries only its start
                 bool insertada = false;
                 // Each task runs as its own pair of trapped steps. The completion comes second
                 // and is skipped unless the insert reported success, because it works on the last
                 // row inserted: after a failed insert that would be the row of an earlier task,
                 // or the title.
                 const bool seguir = CorreSeccion(
                     seccion, {{QStringLiteral("fila"), [&] { insertada = FilaTarea(c, seccion, rs, completo); }},
                               {QStringLiteral("completa"), [&] {
                                    // The row just inserted, by its identity: a task may repeat on the voucher.
                                    if (!completo.isEmpty() && insertada)
                                        CompletaUltimaFila(QStringLiteral("COLUMNA2"), completo);
                                }}});
                 if (!seguir) break;
             }
         }},
    };
    CorreSeccion(seccion, pasos);
    // Closing stands outside the steps, so it is reached after an empty reading and after a loop
    // cut short as well.
    ModGlobal::gDB->CierraRecordset(rs);
}

// Same shape as FilasTareas: a trapped reading, then a title block and one row per record.
// Apostrophes are removed from the text here, so no completion step is needed after the insert.
void FilasOtrosConceptos(const Cpte& c) {
    const QString seccion = QStringLiteral("otros conceptos");
    const UtilTexto util;
    DB_Dll& db = ModGlobal::gDB.Get();
    ado::Recordset rs;
    // The setting is read once, before the rows, so all the rows of a voucher follow the same zero
    // rule.
    const bool sinCeros =
        ModGlobal::Cfg(QStringLiteral("IgnoraImportesCeroEnOC")).compare(QLatin1String("SI"), Qt::CaseInsensitive) == 0;
    // An amount, or the empty text under the zero rule.
    const auto monto = [&](const QString& texto) {
        // The comparison is made on the converted amount, not on the text, so any spelling of zero
        // that converts to 0 gives the empty literal. Without the setting a zero goes through
        // Importe like any other amount.
        if (sinCeros && util.TextoACurrency(texto) == vb::Currency()) return LiteralSQL(QString());
        return LiteralSQL(Importe(texto));
    };
    // One literal, built before the loop, serves columns 3, 4, 5 and 8 of all the rows.
    const QString cero = LiteralSQL(db.SQLValue(QString(), QStringLiteral("@")));
    std::vector<vb::TrappedStep> pasos = {
        {QStringLiteral("lectura"),
         [&] {
             Abre(QStringLiteral("SELECT * FROM V_MV_CPTE_Observ ") + c.FiltroComprobante +
                      QStringLiteral(" AND Tipo_Obs = 'OC' ") + QStringLiteral(" ORDER BY ID"),
                  rs);
         }},
        {QStringLiteral("lineas"),
         [&] {
             // Covers both a reading that failed and one without rows; in either case not even the
             // title is written.
             if (rs.State() != ado::adStateOpen || rs.BOF() || rs.EOF_()) return;
             BloqueTitulo(c, QStringLiteral("Otros Conceptos - Observaciones - Comentarios"));
             for (; !rs.EOF_(); rs.MoveNext()) {
                 const bool seguir = CorreSeccion(
                     seccion, {{QStringLiteral("fila"), [&] {
                                    // The letter is taken as the last character of the trimmed
                                    // key: 000100000123A gives A, and column 6 then shows
                                    // Importe_S_IVA; with a final B it shows Importe. Column 7
                                    // shows Importe_S_IVA for both.
                                    const bool letraA = Texto(rs, QStringLiteral("IdComprobante"))
                                                            .trimmed()
                                                            .right(1)
                                                            .compare(QLatin1String("A"), Qt::CaseInsensitive) == 0;
                                    const QString sinIva = Texto(rs, QStringLiteral("Importe_S_IVA"));
                                    ParesClave(c, "OC");
                                    Par(QStringLiteral("Columna1"), LiteralSQL(QString()));
                                    Par(QStringLiteral("Columna2"),
                                        LiteralSQL(util.QuitaCaracteres(
                                            Texto(rs, QStringLiteral("Observacion")).trimmed(), QStringLiteral("'"))));
                                    Par(QStringLiteral("Columna3"), cero);
                                    Par(QStringLiteral("Columna4"), cero);
                                    Par(QStringLiteral("Columna5"), cero);
                                    Par(QStringLiteral("Columna6"),
                                        monto(letraA ? sinIva : Texto(rs, QStringLiteral("Importe"))));
                                    Par(QStringLiteral("Columna7"), monto(sinIva));
                                    Par(QStringLiteral("Columna8"), cero);
                                    // These two values come from SQLValue with the apostrophe as
                                    // delimiter and go into the pair as returned, without
                                    // LiteralSQL around them as in the other columns.
                                    Par(QStringLiteral("Columna12"),
                                        db.SQLValue(rs[QStringLiteral("fechavj")], QStringLiteral("'")));
                                    Par(QStringLiteral("Columna13"),
                                        db.SQLValue(rs[QStringLiteral("NroViaje")], QStringLiteral("'")));
                                    InsertaPares(seccion);
                                }}});
                 // A false result ends the loop but not the function, so the recordset is still
                 // closed below.
                 if (!seguir) break;
             }
         }},
    };
    CorreSeccion(seccion, pasos);
    db.CierraRecordset(rs);
}

}  // namespace datosimpresion
