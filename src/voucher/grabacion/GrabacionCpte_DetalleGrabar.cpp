// The middle of a voucher's save: after the header row, the statements of everything the voucher
// carries (reservations, lines, tasks, other concepts with their bonds, the audit row, stock, the
// application to the voucher it comes from), the deletions of a voucher saved again and of a
// pro-forma invoice being invoiced, and the merge of a line's repeated lots. Nothing runs here:
// every statement joins the save's one list and reaches the database with the batch.
#include "voucher/grabacion/GrabacionCpte.h"
#include "platform/vb/Strings.h"
#include "voucher/grabacion/CpteAGrabar.h"
#include "voucher/grabacion/MarcasFacturados.h"
#include "voucher/pantalla/FrmMvVentas_Estado.h"
#include "accounting/ast.h"
#include "common/ModGlobal_Formatos.h"
#include "common/ModGlobal_Globales.h"
#include "common/ModGlobal_Minutos.h"
#include "common/ModGlobal_Servidor.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_SQL.h"
#include "platform/ui/GridModel.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/Format.h"
#include "stock/Stock.h"
#include "voucherdata/ClsCmnCptes.h"
#include "cpte/ColumnasGrillas.h"
#include "cpte/FilasGrilla.h"
#include "voucherdata/FilasSQL.h"
#include "voucherdata/clsTotales.h"
#include <QRegularExpression>
#include <cmath>

namespace A = ColArticulos;
namespace T = ColTareas;
namespace O = ColOtrosConceptos;
using filas::Clase;
using filas::Valor;
using Opcional = std::optional<Valor>;

namespace {

using ModGlobal::LiteralSQL;
// The "@" marker asks SQLValue for the numeric form of a literal. Text columns in this code pass
// an apostrophe instead, so the two markers must not be swapped.
QString Num(const vb::Variant& valor) { return ModGlobal::gDB->SQLValue(valor, QStringLiteral("@")); }
// Codes are trimmed before they are padded, so a cell holding "RM" and one holding "RM" with
// blanks give the same key. The same form is used in the inserts and in the WHERE clauses, which
// must agree for a later statement to find the row.
QString Cuatro(const QString& codigo) { return kTexto.Rellena(codigo.trimmed(), 4); }
// A number in the regional text the row helper's number kind reads.
QString Regional(double v) { return vb::CStr(vb::Variant(v)); }
// The Currency overload goes to text directly, so an amount does not pass through a double and
// pick up a binary rounding difference.
QString Regional(const vb::Currency& v) { return vb::CStr(v); }

// A grid flag cell read as a Boolean: a number other than 0, or the word for true.
bool Verdadero(const QString& celda) {
    const QString t = celda.trimmed();
    if (t.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0 ||
        t.compare(QStringLiteral("verdadero"), Qt::CaseInsensitive) == 0)
        return true;
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok && v != 0;
}

// A sum in the form the line's quantity list is read back: "." as decimal point, a whole sum
// without decimals.
QString TextoSuma(double v) {
    // The limit keeps the cast within what a 64-bit integer holds and a double represents exactly.
    // A sum of 3.0 becomes "3", without a decimal part.
    if (v == std::floor(v) && std::fabs(v) < 1e15) return QString::number(static_cast<qlonglong>(v));
    // Fifteen significant digits hide the residue of adding binary fractions: 0.1 + 0.2 is written
    // "0.3" and not 0.30000000000000004.
    return QString::number(v, 'g', 15);
}

// The bond types whose "number" is no bond of V_MV_BONOS (mutual-aid and multiple-origin lines).
bool TipoBonoEspecial(const QString& tipo) {
    const QString t = tipo.trimmed();
    // The last three marks are also the ones AplicaComprobantesOrigen expands into applications,
    // so their rows carry a list of vouchers where a book row carries its number.
    for (const char* c : {"MUTUAL", "RMS", "OTS", "PRS"})
        if (t.compare(QLatin1String(c), Qt::CaseInsensitive) == 0) return true;
    return false;
}

// The lots of a line's lot list, each once in the order first met (letter case ignored), with the
// sum of the quantities at their places in the quantity list (a quantity read from its leading
// number, "." as decimal point). Empty items are dropped. With a line number, a quantity list
// shorter than the lot list is an error of that line; without one a missing quantity counts 0.
struct LotesSumados {
    // The two lists run in parallel: sumas[k] belongs to lotes[k], and both have the same length.
    QStringList lotes;
    std::vector<double> sumas;
};
// Lots A, B, A with quantities 2, 3, 4 give A with 6 and B with 3. Any lineaEstricta from 0 up
// turns on the check for missing quantities and is the line named in the error; a negative value
// turns it off.
LotesSumados SumaPorLote(const QString& lotes, const QString& cantidades, int32_t lineaEstricta) {
    QStringList itemsLote, itemsCantidad;
    CmnCptesStock::DescomponeSerieLote(lotes, itemsLote);
    CmnCptesStock::DescomponeSerieLote(cantidades, itemsCantidad);
    // The first slot collects the empty items and never reaches the result.
    QStringList distintos{QString()};
    // This list starts with one slot as well, so that an index found in distintos can be used here
    // unchanged.
    std::vector<double> sumas{0};
    // With three lots and two quantities the splits have 4 and 3 elements. At i = 2 the test below
    // reads 3 < 4 and 3 >= 3, so the strict form throws. The closing empty element of the lots
    // never triggers it, because there i + 1 equals the size.
    for (int i = 0; i < itemsLote.size(); ++i) {
        // ExtraeSerieLote counts positions from 1, while the split lists count from 0.
        const QString lote = CmnCptesStock::ExtraeSerieLote(lotes, i + 1);
        // Both splits end with one empty element.
        if (lineaEstricta >= 0 && i + 1 < itemsLote.size() && i + 1 >= itemsCantidad.size())
            throw vb::VbError(
                9, QStringLiteral("Subíndice fuera del intervalo: la línea %1 tiene menos cantidades que lotes")
                       .arg(lineaEstricta));
        // Past the end of the quantities the value is 0. That happens in the lenient form, or for
        // the closing empty element.
        const double cantidad = i < itemsCantidad.size() ? vb::Val(itemsCantidad.at(i)) : 0;
        // A negative result means the lot has not been met yet. An empty lot matches slot 0, so
        // its quantity is added there and leaves with that slot.
        const int16_t k = ModGlobal::BuscaEnVector(distintos, lote, 0);
        if (k >= 0) {
            sumas[static_cast<size_t>(k)] += cantidad;
        } else {
            distintos << lote;
            sumas.push_back(cantidad);
        }
    }
    // The first slot must go from both lists together; removing it from one alone would shift
    // every sum to the neighbouring lot.
    distintos.removeFirst();
    sumas.erase(sumas.begin());
    return {distintos, sumas};
}

// ---- observation rows (V_MV_CPTE_OBSERV) ----

struct Observacion {
    // The amounts are kept as regional text, ready for the number columns of the row table. Either
    // they come from Regional or they are the plain "0" of the advance note.
    QString TC, SucNroLetra, texto, importe, importeSinIva;
    // An empty optional and Valor::Null() are different here: the first leaves the column out of
    // the insert, the second is a value, so the column is named and receives null.
    Opcional tipoBono, bono;   // nothing: the column is not written
    int32_t secuencia;
};

// The table is static and built on the first call. Its lambdas therefore take everything that
// varies from the row passed to them and capture nothing of a particular voucher.
const filas::TablaFila<Observacion>& TablaObservacion() {
    using L = const Observacion&;
    const auto texto = [](const char* columna, std::function<QString(L)> f) {
        // The function is captured by value because the parameter f ends with this call, while the
        // static table goes on using the lambda.
        return filas::RowColumn<Observacion>{0, QString::fromLatin1(columna), Clase::TextoSinApostrofos,
                                             [f](L o) { return Opcional(f(o)); }};
    };
    static const filas::TablaFila<Observacion> tabla{
        texto("TC", [](L o) { return Cuatro(o.TC); }),
        texto("IdComprobante", [](L o) { return o.SucNroLetra; }),
        texto("IdComplemento", [](L) { return QStringLiteral("0"); }),
        texto("Tipo_Obs", [](L) { return QStringLiteral("OC"); }),
        {0, QStringLiteral("Observacion"), Clase::TextoConservado, [](L o) { return Opcional(o.texto); }},
        {0, QStringLiteral("Importe"), Clase::Numero, [](L o) { return Opcional(o.importe); }},
        {0, QStringLiteral("Importe_S_IVA"), Clase::Numero, [](L o) { return Opcional(o.importeSinIva); }},
        {0, QStringLiteral("IdTipoBono"), Clase::TextoSinApostrofos, [](L o) { return o.tipoBono; }},
        {0, QStringLiteral("IdBono"), Clase::TextoSinApostrofos, [](L o) { return o.bono; }},
        {0, QStringLiteral("secuencia"), Clase::Numero, [](L o) { return Opcional(QString::number(o.secuencia)); }},
    };
    return tabla;
}

// ---- task rows (V_MV_CPTETAREAS) ----

struct Tarea {
    // This is a reference into the grid, not a copy, so a Tarea must not outlive the row it was
    // built from. Actualiza_Tareas builds it and uses it within one turn of its loop.
    const grillas::FilaGrilla& f;
    int32_t fila;
    QString TC, SucNroLetra;
    // The rate used for a task whose own rate cell gives 0.
    double tasaGeneral;
    const QString& Celda(int col) const { return f[col]; }
};

const filas::TablaFila<Tarea>& TablaTareas() {
    using L = const Tarea&;
    const auto texto = [](const char* columna, std::function<QString(L)> f) {
        return filas::RowColumn<Tarea>{0, QString::fromLatin1(columna), Clase::TextoSinApostrofos,
                                       [f](L t) { return Opcional(f(t)); }};
    };
    // What the cashier typed: its apostrophes doubled in the literal, never dropped.
    const auto libre = [](const char* columna, std::function<QString(L)> f) {
        return filas::RowColumn<Tarea>{0, QString::fromLatin1(columna), Clase::TextoConservado,
                                       [f](L t) { return Opcional(f(t)); }};
    };
    // The number kind reads regional text. Grid cells are passed on as they stand, whereas values
    // computed here go through Regional first.
    const auto numero = [](const char* columna, std::function<QString(L)> f) {
        return filas::RowColumn<Tarea>{0, QString::fromLatin1(columna), Clase::Numero,
                                       [f](L t) { return Opcional(f(t)); }};
    };
    // The dates and technician the cashier typed for the task: a date column only when its cell
    // holds a date, the technician only when given.
    const auto fecha = [](const char* columna, int col) {
        // The column index is captured by value, since the lambda is kept in the static table
        // after fecha has returned.
        return filas::RowColumn<Tarea>{0, QString::fromLatin1(columna), Clase::Literal, [col](L t) -> Opcional {
                                           const QString texto = t.Celda(col).trimmed();
                                           // Returning nothing drops the column from this row's
                                           // insert, so a blank or unreadable date neither writes
                                           // a wrong value nor stops the save.
                                           if (texto.isEmpty() || !vb::IsDate(vb::Variant(texto))) return std::nullopt;
                                           // SQLValue already gives the finished, quoted date,
                                           // which is why the column is of the literal kind; any
                                           // other text kind would quote it a second time.
                                           return Opcional(ModGlobal::gDB->SQLValue(vb::CDate(vb::Variant(texto)),
                                                                                    QStringLiteral("'")));
                                       }};
    };
    static const filas::TablaFila<Tarea> tabla{
        texto("TC", [](L t) { return Cuatro(t.TC); }),
        texto("IdComprobante", [](L t) { return t.SucNroLetra; }),
        texto("IdComplemento", [](L) { return QStringLiteral("0"); }),
        texto("IdTarea", [](L t) { return Cuatro(t.Celda(T::IdTarea)); }),
        libre("Descripcion", [](L t) { return t.Celda(T::Descripcion).trimmed(); }),
        libre("DescripcionAdicional", [](L t) { return t.Celda(T::ObservAdic).trimmed(); }),
        numero("Horas",
               [](L t) {
                   // The column called Horas receives the result of ConvierteAMinutos for the
                   // quantity cell, not the text of the cell. Code that reads the row back has to
                   // count on the converted figure.
                   return Regional(ModGlobal::ConvierteAMinutos(t.Celda(T::Cantidad), QStringLiteral("HHHH"),
                                                                QStringLiteral("MM"), false));
               }),
        numero("ValorHora", [](L t) { return t.Celda(T::Importe); }),
        numero("ValorHora_S_IVA", [](L t) { return t.Celda(T::ImporteSinIva); }),
        numero("Total", [](L t) { return t.Celda(T::Total); }),
        texto("Exento", [](L t) { return TextoSuma(std::fabs(vb::Val(t.Celda(T::Exento).trimmed()))); }),
        numero("AlicIVA",
               [](L t) {
                   // A rate of 0 counts as no rate of its own: a cell with 10.5 writes 10.5, while
                   // a cell with 0 writes the general rate.
                   const vb::Currency tasa = kTexto.TextoACurrency(t.Celda(T::TasaIva));
                   return tasa != vb::Currency() ? Regional(tasa) : Regional(t.tasaGeneral);
               }),
        numero("Secuencia", [](L t) { return QString::number(t.fila); }),
        fecha("FechaEstInicio", T::FechaInicio),
        fecha("FechaEstFin", T::FechaFin),
        fecha("FechaREALInicio", T::FechaRealInicio),
        fecha("FechaREALFin", T::FechaRealFin),
        filas::RowColumn<Tarea>{0, QStringLiteral("IdTecnico"), Clase::TextoSinApostrofos,
                                [](L t) -> Opcional {
                                    const QString tecnico = t.Celda(T::IdTecnico).trimmed();
                                    // Without this test Cuatro would pad the empty text, and the
                                    // row would carry a code of blanks where it should carry no
                                    // technician.
                                    if (tecnico.isEmpty()) return std::nullopt;
                                    return Opcional(Cuatro(tecnico));
                                }},
    };
    return tabla;
}

// ---- application rows (MV_APLICACION) ----

struct Aplicacion {
    // cuenta, TC and SucNroLetra identify the applying voucher, tcOrigen and origen the one it
    // applies. AgregaAplicacionPar fills the two sides the other way round.
    QString cuenta, TC, SucNroLetra, tcOrigen, origen, importe;
};

// The ten columns of the applying and the applied voucher, then the two joined keys the readers
// select by (a credit note frees what its invoice applied by TC and IDCOMPROBANTE).
const filas::TablaFila<Aplicacion>& TablaAplicacion() {
    using L = const Aplicacion&;
    const auto texto = [](const char* columna, std::function<QString(L)> f) {
        return filas::RowColumn<Aplicacion>{0, QString::fromLatin1(columna), Clase::TextoSinApostrofos,
                                            [f](L a) { return Opcional(f(a)); }};
    };
    // A voucher key has 13 characters: 4 of branch, 8 of number and 1 of letter. "000100001234A"
    // is cut into "0001", "00001234" and "A". mid never fails on a short key; it returns what
    // there is, so a key cut short gives an empty letter and no error.
    static const filas::TablaFila<Aplicacion> tabla{
        texto("CUENTA", [](L a) { return a.cuenta; }),
        texto("TC", [](L a) { return a.TC; }),
        texto("SUCURSAL", [](L a) { return a.SucNroLetra.mid(0, 4); }),
        texto("NUMERO", [](L a) { return a.SucNroLetra.mid(4, 8); }),
        texto("LETRA", [](L a) { return a.SucNroLetra.mid(12, 1); }),
        texto("TCO_ORIGEN", [](L a) { return a.tcOrigen; }),
        texto("SUCURSAL_ORIGEN", [](L a) { return a.origen.mid(0, 4); }),
        texto("NUMERO_ORIGEN", [](L a) { return a.origen.mid(4, 8); }),
        texto("LETRA_ORIGEN", [](L a) { return a.origen.mid(12, 1); }),
        {0, QStringLiteral("IMPORTE"), Clase::Numero, [](L a) { return Opcional(a.importe); }},
        texto("IDCOMPROBANTE",
              [](L a) { return a.SucNroLetra.mid(0, 4) + a.SucNroLetra.mid(4, 8) + a.SucNroLetra.mid(12, 1); }),
        texto("IDCOMPROBANTE_ORIGEN",
              [](L a) { return a.origen.mid(0, 4) + a.origen.mid(4, 8) + a.origen.mid(12, 1); }),
    };
    return tabla;
}

}  // namespace

// ---- rule code of the applications ----

namespace voucher {

// The tests run from top to bottom and the first that matches decides, so moving one can change
// the result for a pair of types that also fits a later one. The function depends on its arguments
// alone and writes nothing; AgregaAplicaciones acts on the answer.
CasoAplicacion EligeAplicacion(const QString& TC, const QString& AP_TC, bool DevolucionComodato,
                               bool GrabandoCpteAsociado) {
    if (MismoTipo(TC, QStringLiteral("ND")) && MismoTipo(AP_TC, QStringLiteral("NCPE")))
        return CasoAplicacion::ConciliaNCPE;
    // An invoice or ticket over a delivery note, a work order or an order is applied without
    // closing the origin from here; closing is done by the cases that call FinalizaConFecha and by
    // CierraAplicado.
    if (EsTipo(TC, {"FC", "TKFC", "TK"}) && EsTipo(AP_TC, {"RM", "OT", "NP"})) return CasoAplicacion::Aplicacion;
    if (MismoTipo(TC, QStringLiteral("FP")) && EsTipo(AP_TC, {"PR", "OT", "NP", "RM"}))
        return CasoAplicacion::Aplicacion;
    // For FP this pair has already been answered by the test above, so here the line decides for
    // FC and TK.
    if (EsTipo(TC, {"FC", "FP", "TK"}) && MismoTipo(AP_TC, QStringLiteral("PR"))) return CasoAplicacion::Aplicacion;
    // The origin is closed only if AgregaAplicaciones also finds mRemitoTransferencia set. Without
    // that flag this case ends like a plain application.
    if (MismoTipo(TC, QStringLiteral("RM")) && EsTipo(AP_TC, {"NP", "PR"})) return CasoAplicacion::AplicacionYCierre;
    if (MismoTipo(TC, QStringLiteral("NC")) && MismoTipo(AP_TC, QStringLiteral("FC")))
        return CasoAplicacion::Aplicacion;
    // Both outcomes return here, so a delivery note over a delivery note never reaches the Par
    // case, whatever GrabandoCpteAsociado says.
    if (MismoTipo(TC, QStringLiteral("RM")) && MismoTipo(AP_TC, QStringLiteral("RM")))
        return DevolucionComodato ? CasoAplicacion::Aplicacion : CasoAplicacion::Ninguna;
    // Tested before the associated flag: a voucher with several origins needs one row per origin,
    // which the single row of the Par case could not hold.
    if (EsTipo(AP_TC, {"RMS", "OTS", "PRS"})) return CasoAplicacion::VariosOrigenes;
    if (GrabandoCpteAsociado) return CasoAplicacion::Par;
    return CasoAplicacion::Ninguna;
}

// A credit note of 100 in currency "2" at a rate of 50 has a ceiling of 5000. With an invoice
// balance of 3000 it applies 3000, with a balance of 8000 it applies 5000. Any other voucher with
// a net of 80 in that currency applies 4000, whatever the balance.
vb::Currency ImporteAplicacion(const DatosImporteAplicacion& d) {
    // Val reads the leading number, so an empty currency counts as 0 and is treated like "1": the
    // amount is not multiplied by the rate.
    const bool extranjera = vb::Val(d.MonedaCpte.trimmed()) > 1;
    if (d.NotaCreditoAFactura) {
        const vb::Currency techo = extranjera ? d.Total * d.Cotiza : d.Total;
        // The smaller of the two is taken, so a credit note never applies more than the invoice
        // still owes nor more than its own total. Saldo is compared as it comes, without
        // multiplying it by the rate.
        return d.Saldo < techo ? d.Saldo : techo;
    }
    return extranjera ? d.Neto * d.Cotiza : d.Neto;
}

}  // namespace voucher

// ---- the gathering after the header ----

QString voucher::SentenciaAplicacion(const QString& Cuenta, const QString& TC, const QString& SucNroLetra,
                                     const QString& TCOrigen, const QString& Origen, const vb::Currency& Importe) {
    // The row is built in a list of its own, so the caller receives the text and decides where it
    // goes; the list of the save is not touched.
    QStringList lista;
    filas::AppendRow(lista, QStringLiteral("MV_APLICACION"), TablaAplicacion(),
                     Aplicacion{Cuenta, TC, SucNroLetra, TCOrigen, Origen, Regional(Importe)});
    // value(0) returns an empty string when the list has no element, where at(0) would be an
    // invalid access.
    return lista.value(0);
}

void voucher::GrabacionCpte::AgregaOtrosConceptos(const voucher::CpteAGrabar& cpte) {
    const grillas::Grilla& grilla = cpte.OtrosConceptos;
    // The row count is also the first number free for a sequence. With a heading and two concepts
    // Rows() is 3: the concepts take 1 and 2, and the advance note takes 3.
    const int32_t filas = grilla.Rows();
    for (int32_t i = 1; i < filas; ++i) {
        // The observation depends on the detail text, the link to the book does not: a row with an
        // empty detail but a valid book type and number still updates the book.
        if (!grilla[i][O::Detalle].isEmpty()) AgregaObservacion(cpte, i, false);
        // A book is linked only from a line of a book kind whose key is its number; the
        // credit note of received bonus vouchers leaves each book linked to its invoice.
        const QString tipo = grilla[i][O::TipoBono].trimmed();
        const QString bono = grilla[i][O::IdBono].trimmed();
        // Digits alone are accepted, which rejects a "book|day" key such as "15|3". The expression
        // is static so that it is compiled once and not for each row.
        static const QRegularExpression entero(QStringLiteral("^\\d+$"));
        // toLongLong returns 0 for a number that does not fit in 64 bits, so an overlong key is
        // skipped in the same way as "0" or "000".
        if (!Estado().mNCDeBonos && !Estado().AutoFacturaAdicionales && !Estado().AutoFacturaAgregaOT &&
            !tipo.isEmpty() && !TipoBonoEspecial(tipo) && entero.match(bono).hasMatch() && bono.toLongLong() != 0)
            AsignaBono(cpte, i);
    }
    // This row is added after the loop and at most once per voucher, when the invoiced advance is
    // greater than 0.
    if (Estado().mTotales->mImporteFCAnticipo > vb::Currency()) AgregaObservacion(cpte, filas, true);
}

void voucher::GrabacionCpte::AgregaObservacion(const voucher::CpteAGrabar& cpte, int32_t Linea, bool NotaAnticipo) {
    // These are the values of the advance note: amounts of 0 and null bond columns. For a grid
    // concept the branch below replaces what the row supplies, and a special bond type keeps the
    // nulls.
    Observacion o{TC, SucNroLetra, {}, QStringLiteral("0"), QStringLiteral("0"), Valor::Null(), Valor::Null(), Linea};
    if (NotaAnticipo) {
        // The advance appears in the text alone. Importe and Importe_S_IVA stay 0 in this row, so
        // a sum over the concept rows does not count the advance.
        o.texto = QStringLiteral("** Factura de Anticipo: ") + Estado().mFacturaAnticipo +
                  QStringLiteral(" Importe: ") +
                  ModGlobal::FmtMoneda(vb::CStr(Estado().mTotales->mImporteFCAnticipo),
                                       ModGlobal::kDecimalesConfigurados, false);
    } else {
        // Linea must be a row of the grid here. The advance note passes Rows(), one past the last
        // row, and so must not come into this branch.
        const grillas::FilaGrilla& fila = cpte.OtrosConceptos[Linea];
        const auto celda = [&](int col) { return fila[col]; };
        // The concept as typed, quotes and apostrophes too (the literal doubles them).
        o.texto = celda(O::Detalle).trimmed();
        o.importe = Regional(kTexto.TextoACurrency(celda(O::Importe)));
        o.importeSinIva = Regional(kTexto.TextoACurrency(celda(O::ImporteSinIva)));
        // The type is trimmed before the checks; it is padded only for storing. A cell of blanks
        // therefore counts as having no type.
        const QString tipo = celda(O::TipoBono).trimmed();
        QString bono = celda(O::IdBono).trimmed();
        // A bonus credit line's key is "book|day": the row stores the book.
        if (Estado().mNCDeBonos) bono = bono.section(QLatin1Char('|'), 0, 0).trimmed();
        if (!tipo.isEmpty() && !TipoBonoEspecial(tipo)) o.tipoBono = Valor(Cuatro(tipo));
        // The book number is stored even when the type is empty, since an empty type is not a
        // special one. While either automatic invoice flag is set the IdBono column is left out
        // altogether, which is not the same as writing null.
        if (!bono.isEmpty() && !TipoBonoEspecial(tipo))
            o.bono = Estado().AutoFacturaAdicionales || Estado().AutoFacturaAgregaOT ? Opcional() : Opcional(bono);
    }
    filas::AppendRow(ListaDeSentencias, QStringLiteral("V_MV_CPTE_OBSERV"), TablaObservacion(), o);
}

void voucher::GrabacionCpte::AsignaBono(const voucher::CpteAGrabar& cpte, int32_t Linea) {
    // The WHERE clause uses the type padded to four and the trimmed number. AgregaOtrosConceptos
    // has already checked that the type is an ordinary one and that the number is all digits and
    // not 0; this method checks neither.
    const grillas::FilaGrilla& fila = cpte.OtrosConceptos[Linea];
    // The bond number is a grid cell's text: a literal (the data layer compares it with the
    // number column as SQL Server does).
    ModGlobal::AgregaSentencia(ListaDeSentencias,
                               QStringLiteral("UPDATE V_MV_BONOS SET TC = ") + LiteralSQL(Ventana().FNTC()) +
                                   QStringLiteral(", IDCOMPROBANTE = ") + LiteralSQL(SucNroLetra) +
                                   QStringLiteral(" WHERE IDTIPOBONO = ") + LiteralSQL(Cuatro(fila[O::TipoBono])) +
                                   QStringLiteral(" AND IDBONO = ") + LiteralSQL(fila[O::IdBono].trimmed()));
}

void voucher::GrabacionCpte::AgregaAccionCpte() {
    // ActualizaBuchon returns its statement through this variable, and it is then queued like the
    // others, so the audit row goes in with the batch it describes.
    QString sentencia;
    Estado().mCmnCptes->ActualizaBuchon(TC, SucNroLetra, QStringLiteral("0"), Estado().mEsAlta, false, true, sentencia,
                                        vb::Variant(QString()));
    ModGlobal::AgregaSentencia(ListaDeSentencias, sentencia);
}

// Returns false when the stock builder reports an error, after setting mCampoConError; the stock
// statements are then not queued. It returns true with nothing queued for the goods that stay
// reserved. A comodato return makes its movements even on a route.
bool voucher::GrabacionCpte::AgregaMovimientosStock(const voucher::CpteAGrabar& cpte) {
    // The goods of a voucher in a delivery route stay reserved, not taken out of stock.
    if (!Estado().mDevolucionComodato && cpte.Reparto && Estado().mDescargaStockxReparto) return true;
    QString deposito = cpte.Caja(QStringLiteral("iddeposito")).trimmed();
    // GeneraReservas falls back to the same setting. The two must go on choosing alike, or goods
    // would be reserved in one warehouse and moved in another.
    if (deposito.isEmpty()) deposito = ModGlobal::Cfg(QStringLiteral("DEPOSITODEFAULT"));
    const QString vendedor = Cuatro(cpte.Caja(QStringLiteral("idvendedor")));
    const bool notaCredito = voucher::EsTipo(TC, {"NC", "NCFP"});
    // This structure carries data both ways: the builder reads the fields set below and returns
    // SqlTemp, HayError and possibly a LoteFijo of its own.
    CmnCptesStock::DatosActualizaStock d;
    d.TC = TC;
    d.SucNroLetra = SucNroLetra;
    d.fecha = cpte.Caja(QStringLiteral("Fecha"));
    d.IdDeposito = deposito;
    d.IdMotivoStock = Estado().mMotivoStockDefault;
    d.Cuenta = CuentaCliente;
    // The flag starts from the state's current value and is read again after the builder has run,
    // so an error that already stands is passed in and not hidden.
    d.HayError = Estado().mCampoConError;
    // The fixed lot, customs and origin data are handed over for credit notes only; for other
    // types these fields keep their defaults.
    if (notaCredito) {
        d.LoteFijo = Estado().mLoteDespacho;
        d.Aduana = Estado().mLoteAduana;
        d.LoteOrigen = Estado().mLoteOrigen;
    }
    d.IdVendedor = vendedor;
    d.ArtMoneda = MonedaCpte;
    d.ArtCotizacion = Cotiza;
    // The stock builder reads the article lines from the window's grid. A blank size flag is a
    // line whose article asks for no size (the line came without its article's flags): written
    // "0" first, as the outgoing pass does, so that an incoming voucher (a credit note) does not
    // read it as a sized line without sizes and leave the goods out of stock.
    ui::GridModel& articulos = *Ventana().Grilla(GrillaCpte::Articulos);
    // The blank cells are looked for in the snapshot but filled in the window's grid, so row r
    // must be the same line in both.
    const grillas::Grilla& lineas = cpte.Articulos;
    for (int r = 1; r < lineas.Rows(); ++r)
        if (lineas[r][A::PideTalle].trimmed().isEmpty()) articulos.SetTextMatrix(r, A::PideTalle, QStringLiteral("0"));
    // This has to be a copy. The builder works on mAsientoStock itself, and a reference taken here
    // would change along with it, so the comparison below would never find a difference.
    const CmnCptesStock::NroAsientoStock antes = Estado().mCmnCptes->mAsientoStock;
    // Kept for the same reason: the builder can write LoteFijo, and only the earlier value shows
    // whether the lot is new.
    const QString loteDado = d.LoteFijo;
    CmnCptesStock::ActualizaStock(Estado().mCmnCptes->EstadoStock(), Estado().mCmnCptes->mAsientoStock, articulos, d);
    // Checked before any number is taken, so a failed build claims neither a stock entry nor a lot
    // for the batch.
    if (d.HayError) {
        Estado().mCampoConError = true;
        return false;
    }
    // A stock-cost entry numbered and an automatic lot given by the builder are taken by the batch.
    const CmnCptesStock::NroAsientoStock& despues = Estado().mCmnCptes->mAsientoStock;
    // A change in any of the four fields means the builder numbered an entry. When all four are
    // equal there is nothing to take.
    if (despues.mNroAsientoStock != antes.mNroAsientoStock || despues.Mes != antes.Mes ||
        despues.Periodo != antes.Periodo || despues.TipoReg != antes.TipoReg)
        TomaAsientoStock();
    // A lot that came in with the credit note is left alone; one that is blank or unchanged takes
    // no number.
    if (d.LoteFijo != loteDado && !d.LoteFijo.trimmed().isEmpty())
        TomaNumero(ast::kSerieLote, UtilTexto().ValorEntero(d.LoteFijo));
    ListaDeSentencias.append(QString());
    ModGlobal::AgregaSentencia(ListaDeSentencias, d.SqlTemp);
    // The warehouse rows are queued after the movements, and only when the builder produced some.
    if (!d.SqlTemp.trimmed().isEmpty()) ModGlobal::AgregaSentencia(ListaDeSentencias, CmnCptesStock::FilasDeDeposito(TC, SucNroLetra));
    return true;
}

// ---- reservations ----

void voucher::GrabacionCpte::GeneraReservas(const voucher::CpteAGrabar& cpte, QStringList& ListaDeSentencias) const {
    // Eleven columns, filled in two places: the copied reservations below and the inicio,
    // quantity, lot and fin pieces further down. Changing the list means changing both, in the
    // same order.
    const QString columnas = QStringLiteral(
        "insert into V_MV_RESERVAS (IDDEPOSITO,IDPREPARACION, TC,IDCOMPROBANTE,IDARTICULO,IDUNIDAD,CANTIDAD,"
        "nrolote,idunidadbase,cantidadud,equiv_udbase) ");
    // There are three outcomes. An order taken over on a route has its reservations moved; one
    // taken over off a route has them deleted; a voucher on a route that applies no order reserves
    // its own lines. Other combinations queue nothing.
    const bool tomaPedido = voucher::EsTipo(TC, {"RM", "FP", "FC"}) && voucher::MismoTipo(AP_TC, QStringLiteral("NP"));
    const bool enRuta = cpte.Reparto;
    const QString delPedido =
        QStringLiteral(" where tc=") + LiteralSQL(AP_TC) + QStringLiteral(" and idcomprobante=") + LiteralSQL(AP_SucNroLetra);
    // The select runs at once, because the inserts are made from the rows it returns; only the
    // inserts and the delete wait for the batch.
    if (tomaPedido && enRuta) {
        // The order's reservations move to the voucher that takes it over.
        ado::Recordset rs;
        try {
            QString sql = QStringLiteral("select * from v_mv_reservas ") + delPedido;
            ModGlobal::gDB->AbrirRecordset(sql, rs);
            // The state is tested first, so that EOF_ and Fields are not asked of a recordset that
            // is not open.
            for (; rs.State() == ado::adStateOpen && !rs.EOF_(); rs.MoveNext()) {
                const auto campo = [&rs](const char* nombre) { return rs.Fields(QString::fromLatin1(nombre)).Value; };
                const QString preparacion = kTexto.TextoCampo(campo("idpreparacion"));
                // The values follow the order of columnas. TC and the voucher key are the new
                // voucher's; the rest is taken from the order's row.
                const QStringList valores{
                    ModGlobal::gDB->SQLValue(campo("IdDeposito"), QStringLiteral("'")),
                    Num(Regional(kTexto.TextoACurrency(preparacion))),
                    LiteralSQL(TC),
                    LiteralSQL(SucNroLetra),
                    ModGlobal::gDB->SQLValue(campo("IdArticulo"), QStringLiteral("'")),
                    ModGlobal::gDB->SQLValue(campo("IdUnidad"), QStringLiteral("'")),
                    Num(campo("Cantidad")),
                    ModGlobal::gDB->SQLValue(campo("NroLote"), QStringLiteral("'")),
                    ModGlobal::gDB->SQLValue(campo("IdUnidadBase"), QStringLiteral("'")),
                    Num(campo("CantidadUd")),
                    Num(campo("Equiv_UDBase")),
                };
                ModGlobal::AgregaSentencia(ListaDeSentencias, columnas + QStringLiteral(" Values( ") +
                                                                  valores.join(QLatin1Char(',')) + QStringLiteral(")"));
            }
        } catch (...) {
            // The recordset is closed on the way out as well, and the error goes on to the save,
            // so a half-read set of reservations does not pass for a complete one.
            ModGlobal::gDB->CierraRecordset(rs);
            throw;
        }
        ModGlobal::gDB->CierraRecordset(rs);
        // Queued after the inserts, and limited to the order's own key, so the rows just written
        // under the new voucher's key are not deleted by it.
        ModGlobal::AgregaSentencia(ListaDeSentencias, QStringLiteral("DELETE FROM V_MV_RESERVAS") + delPedido);
        return;
    }
    // Not in a route: the order's reservations are released.
    if (tomaPedido)
        ModGlobal::AgregaSentencia(ListaDeSentencias, QStringLiteral("DELETE FROM V_MV_RESERVAS") + delPedido);
    // The release above is all an order needs off a route. Past this point the voucher is on a
    // route and applies something other than an order, or nothing.
    if (voucher::MismoTipo(AP_TC, QStringLiteral("NP")) || !enRuta) return;

    // The voucher's own lines are reserved for the route.
    QString deposito = cpte.Caja(QStringLiteral("iddeposito")).trimmed();
    if (deposito.isEmpty()) deposito = ModGlobal::Cfg(QStringLiteral("DEPOSITODEFAULT"));
    ui::GridModel& grilla = *Ventana().Grilla(GrillaCpte::Articulos);
    const grillas::Grilla& lineas = cpte.Articulos;
    const int32_t filas = lineas.Rows();
    for (int32_t i = 1; i < filas; ++i) {
        const grillas::FilaGrilla& fila = lineas[i];
        // A blank flag is written "0" to the grid, where the stock movements read it; this line
        // reads the flag as written.
        const auto fijaBandera = [&](int col) {
            // Only a truly empty cell is replaced. Returning the "0" matters because fila belongs
            // to the snapshot and does not see the text written to the grid.
            if (!fila[col].isEmpty()) return fila[col];
            grilla.SetTextMatrix(i, col, QStringLiteral("0"));
            return QStringLiteral("0");
        };
        const QString perecedero = fijaBandera(A::Perecedero);
        const QString pideTalle = fijaBandera(A::PideTalle);
        const auto celda = [&](int col) { return fila[col]; };
        // The first six columns, the same for every lot of the line. IDPREPARACION is null here,
        // unlike in the moved reservations, which keep the number they had.
        const QString inicio = columnas + QStringLiteral(" Values( ") + LiteralSQL(Cuatro(deposito)) +
                               QStringLiteral(", null") + QStringLiteral(",") + LiteralSQL(TC) + QStringLiteral(",") +
                               LiteralSQL(SucNroLetra) + QStringLiteral(",") +
                               LiteralSQL(kTexto.Rellena(celda(A::IdArticulo).trimmed(), 25)) + QStringLiteral(",") +
                               LiteralSQL(Cuatro(celda(A::IdUnidad))) + QStringLiteral(",");
        const QString fin = QStringLiteral(",") + LiteralSQL(Cuatro(celda(A::IdUnidadBase))) + QStringLiteral(",") +
                            Num(celda(A::CantidadBase)) + QStringLiteral(",") + Num(celda(A::Coeficiente)) +
                            QStringLiteral(")");
        // A size flag alone is not enough: a sized line with no lot text goes to the plain
        // quantity below. A line that asks for a lot, or is perishable, is always split by lot,
        // even when its lot list is empty.
        const bool porLotes = celda(A::PideLote).trimmed() == QLatin1String("1") || Verdadero(perecedero) ||
                              (!celda(A::NroLote).trimmed().isEmpty() && Verdadero(pideTalle));
        if (porLotes) {
            // Passing the line number selects the strict form: a lot without a quantity throws and
            // names the line, where the lenient form would take it as 0.
            const LotesSumados l = SumaPorLote(celda(A::NroLote), celda(A::NroSerie), i);
            QString texto;
            for (size_t k = 0; k < l.sumas.size(); ++k) {
                // A lot whose quantities cancel out, such as 5 and -5, reserves nothing and gets
                // no row.
                if (l.sumas[k] == 0) continue;
                QString lote = l.lotes.at(static_cast<int>(k));
                lote.remove(QChar(0xFF));
                // The lot in the form the stock rows store it, so that both name one lot.
                texto += vb::vbCrLf + inicio + Num(Regional(l.sumas[k])) + QStringLiteral(",") +
                         LiteralSQL(Stock::FormaLoteSerie(lote)) + fin;
            }
            // All lots of the line go in as one entry of the list, each insert starting on a new
            // line of it.
            ModGlobal::AgregaSentencia(ListaDeSentencias, texto);
        } else if (vb::Val(celda(A::Cantidad)) != 0) {
            // Without lots the whole quantity goes in one row with a null nrolote. A line with
            // quantity 0 is not reserved.
            ModGlobal::AgregaSentencia(ListaDeSentencias,
                                       inicio + Num(celda(A::Cantidad)) + QStringLiteral(",null") + fin);
        }
    }
}

// ---- task rows ----

void voucher::GrabacionCpte::Actualiza_Tareas(const voucher::CpteAGrabar& cpte, QStringList& ListaDeSentencias) const {
    const QString& AP_Nro = AP_SucNroLetra;
    const grillas::Grilla& g = cpte.Tareas;
    const int32_t filas = g.Rows();
    for (int32_t i = 1; i < filas; ++i) {
        const grillas::FilaGrilla& fila = g[i];
        // Rows without a task code are passed over but still count in the numbering: tasks on grid
        // rows 1 and 3 are stored with Secuencia 1 and 3.
        if (fila[T::IdTarea].isEmpty()) continue;
        const Tarea t{fila, i, TC, SucNroLetra, Estado().mPIVA};
        filas::AppendRow(ListaDeSentencias, QStringLiteral("V_MV_CPTETAREAS"), TablaTareas(), t);
        // Without an applied voucher the insert is all. With one, its row for the same task also
        // receives this voucher's number in NROFACTURA.
        if (AP_TC.isEmpty()) continue;
        QString factura = SucNroLetra;
        // AgregaCampoSQL leaves the field in the shared gCamposSQL, which ArmaSQL reads just
        // below. No other field may be gathered between the two calls, or it would end up in this
        // statement.
        ModGlobal::AgregaCampoSQL(QStringLiteral("NROFACTURA"), factura, QStringLiteral("'"), true);
        // The task code is padded just as TablaTareas writes IdTarea, so the condition meets the
        // rows that an earlier voucher stored.
        QString donde = QStringLiteral(" TC = ") + LiteralSQL(AP_TC) + QStringLiteral(" AND IDCOMPROBANTE = ") + LiteralSQL(AP_Nro) +
                        QStringLiteral(" AND IDTAREA = ") + LiteralSQL(Cuatro(fila[T::IdTarea]));
        ModGlobal::ArmaSQL(ModGlobal::gCamposSQL, ListaDeSentencias, QStringLiteral("V_MV_CPTETAREAS"), true, donde,
                           false);
    }
}

// ---- the application of the applied voucher ----

void voucher::GrabacionCpte::AgregaAplicaciones(const voucher::CpteAGrabar& cpte) {
    using voucher::CasoAplicacion;
    // Each case writes to the save's list through its own method, and a voucher goes through one
    // case only.
    switch (voucher::EligeAplicacion(TC, AP_TC, Estado().mDevolucionComodato, Estado().mGrabandoCpteAsociado)) {
    case CasoAplicacion::Ninguna: return;
    case CasoAplicacion::ConciliaNCPE: ConciliaNCPE(ListaDeSentencias); return;
    case CasoAplicacion::Aplicacion: AgregaAplicacion(cpte); return;
    case CasoAplicacion::AplicacionYCierre:
        AgregaAplicacion(cpte);
        // The applied voucher is closed after the application row has been queued, and only for a
        // transfer delivery note.
        if (Estado().mRemitoTransferencia) FinalizaConFecha(AP_TC, AP_SucNroLetra, ListaDeSentencias);
        return;
    case CasoAplicacion::Par: AgregaAplicacionPar(cpte); return;
    case CasoAplicacion::VariosOrigenes: AplicaComprobantesOrigen(cpte, ListaDeSentencias, TC, SucNroLetra); return;
    }
}

void voucher::GrabacionCpte::FinalizaConFecha(const QString& TC, const QString& SucNroLetra,
                                              QStringList& ListaDeSentencias) const {
    // The parameters hide the members of the same name: this closes the voucher passed in, which
    // for the callers here is the applied one and not the one being saved. The date is the save's
    // own, so all origins closed together carry the same one.
    ModGlobal::AgregaSentencia(ListaDeSentencias, QStringLiteral("UPDATE V_MV_CPTE SET FechaFinalizacion = '") +
                                                      vb::Format(FechaHoraGrabacion(), ModGlobal::FmtFechaHora()) +
                                                      QStringLiteral("', finalizada = 1 where tc = ") + LiteralSQL(TC) +
                                                      QStringLiteral(" and idcomprobante = ") + LiteralSQL(SucNroLetra));
}

void voucher::GrabacionCpte::AplicaComprobantesOrigen(const voucher::CpteAGrabar& cpte, QStringList& ListaDeSentencias,
                                                      const QString& TC, const QString& SucNroLetra) {
    // The caption names the origin type followed by "S"; the same type serves every summary row.
    QString origen = cpte.TipoAplicado.trimmed();
    // Keeps the first two letters of a matching caption: "RMS" becomes "RM". A caption that
    // matches none of the three stays as it is.
    for (const char* s : {"RMS", "OTS", "PRS"})
        if (origen.compare(QLatin1String(s), Qt::CaseInsensitive) == 0) origen = QString::fromLatin1(s, 2);
    // The origins are closed when a delivery note takes quotes or work orders, or when an FC takes
    // delivery notes. Other pairs queue the applications and leave the origins open.
    const bool finaliza = (voucher::EsTipo(origen, {"PR", "OT"}) && voucher::MismoTipo(TC, QStringLiteral("RM"))) ||
                          (voucher::MismoTipo(origen, QStringLiteral("RM")) && TC.trimmed().compare(
                               QLatin1String("FC"), Qt::CaseInsensitive) == 0);
    const QString cuenta = cpte.Caja(QStringLiteral("CUENTA")).trimmed();
    const grillas::Grilla& g = cpte.OtrosConceptos;
    for (int32_t fila = 1; fila < g.Rows(); ++fila) {
        const QString marca = g[fila][O::TipoBono].trimmed();
        // This grid also holds the ordinary concepts; only rows with one of these marks have a
        // list of vouchers in their detail.
        if (!voucher::EsTipo(marca, {"OTS", "RMS", "PRS"})) continue;
        QString lista = g[fila][O::Detalle];
        while (!lista.isEmpty()) {
            // The detail is a run of 13-character keys with one separator between them. Two keys
            // take 27 characters: the first is at 0 to 12, the separator at 13, the second at 14
            // to 26.
            const QString id = lista.left(13);
            // Skips the key and its separator. When the last key has been taken, mid(14) starts
            // past the end and returns an empty string, which ends the loop.
            lista = lista.mid(14);
            // An origin that is not found is applied for 0.
            const QString importe = ModGlobal::gDB->DatosTabla(
                QStringLiteral("V_MV_CPTE"), origen, QStringLiteral("IMPORTE"), QStringLiteral("TC"), ado::adBSTR,
                QStringLiteral("TC = ") + LiteralSQL(origen) + QStringLiteral(" AND IDCOMPROBANTE = ") + LiteralSQL(id));
            // Each origin is applied for the IMPORTE stored in its own header, not for a share of
            // the new voucher's total.
            const Aplicacion a{cuenta, Cuatro(TC), SucNroLetra, Cuatro(origen), id,
                               Regional(kTexto.TextoACurrency(importe))};
            filas::AppendRow(ListaDeSentencias, QStringLiteral("MV_APLICACION"), TablaAplicacion(), a);
            if (finaliza) FinalizaConFecha(origen, id, ListaDeSentencias);
        }
    }
}

void voucher::GrabacionCpte::AgregaAplicacion(const voucher::CpteAGrabar& cpte) {
    // Without a key there is nothing to point the row at, so no application is queued.
    if (AP_SucNroLetra.trimmed().isEmpty()) return;
    const QString aplicado = cpte.TipoAplicado.trimmed();
    const QString cuenta = cpte.Caja(QStringLiteral("CUENTA")).trimmed();
    const clsTotales& t = *Estado().mTotales;
    voucher::DatosImporteAplicacion d;
    // The types compared are the caption's and the one FNTC gives, not the AP_TC and TC that
    // EligeAplicacion looked at.
    d.NotaCreditoAFactura = voucher::MismoTipo(aplicado, QStringLiteral("FC")) &&
                            voucher::MismoTipo(Ventana().FNTC(), QStringLiteral("NC"));
    // The balance is looked up only for a credit note over an invoice; ImporteAplicacion does not
    // read Saldo in the other cases.
    if (d.NotaCreditoAFactura)
        d.Saldo = ast::ObtieneSaldoComprobante(cuenta, Cuatro(aplicado), AP_SucNroLetra.mid(0, 4),
                                               AP_SucNroLetra.mid(4, 8), AP_SucNroLetra.mid(12, 1));
    d.Total = t.mTotal;
    // The net is the sum of services, spare parts and other concepts without tax. Only vouchers
    // other than a credit note over an invoice are applied for it.
    d.Neto = t.mServiciosSinIVA + t.mRepuestosSinIVA + t.mOtrosSinIVA;
    d.Cotiza = Cotiza;
    d.MonedaCpte = MonedaCpte;
    const Aplicacion a{cuenta, TC, SucNroLetra, Cuatro(aplicado), AP_SucNroLetra,
                       Regional(voucher::ImporteAplicacion(d))};
    filas::AppendRow(ListaDeSentencias, QStringLiteral("MV_APLICACION"), TablaAplicacion(), a);
}

void voucher::GrabacionCpte::AgregaAplicacionPar(const voucher::CpteAGrabar& cpte) {
    const clsTotales& t = *Estado().mTotales;
    // The sides are reversed compared with AgregaAplicacion: the associated voucher stands as the
    // one that applies, and the voucher being saved stands as the origin.
    const Aplicacion a{cpte.Caja(QStringLiteral("CUENTA")).trimmed(), Cuatro(cpte.TipoAplicado),
                       AP_SucNroLetra, TC, SucNroLetra,
                       Regional(t.mServiciosSinIVA + t.mRepuestosSinIVA + t.mOtrosSinIVA)};
    filas::AppendRow(ListaDeSentencias, QStringLiteral("MV_APLICACION"), TablaAplicacion(), a);
}

void voucher::GrabacionCpte::CierraAplicado() {
    const bool ambosRM =
        voucher::MismoTipo(TC, QStringLiteral("RM")) && voucher::MismoTipo(AP_TC, QStringLiteral("RM"));
    // Three situations close the applied voucher: a credit note over a delivery note, any voucher
    // over a pro-forma, and a delivery note over another one.
    if ((voucher::EsTipo(TC, {"NC", "NCFP"}) && voucher::MismoTipo(AP_TC, QStringLiteral("RM"))) ||
        voucher::MismoTipo(AP_TC, QStringLiteral("FP")) || ambosRM) {
        const bool remitoDeRemito = ModGlobal::Cfg(QStringLiteral("RemitoDeRemito"))
                                        .trimmed()
                                        .compare(QStringLiteral("SI"), Qt::CaseInsensitive) == 0;
        // With the setting at SI a delivery note leaves the one it comes from open, while a credit
        // note over a delivery note still closes it. finalizaCpte takes the number first and the
        // type second, the reverse of FinalizaConFecha.
        if (!(remitoDeRemito && ambosRM)) finalizaCpte(AP_SucNroLetra, AP_TC, ListaDeSentencias);
    }
    // This cannot add a second closing: here the applied type is NP, while the block above needs
    // RM or FP.
    if (voucher::MismoTipo(TC, QStringLiteral("PR")) && voucher::MismoTipo(AP_TC, QStringLiteral("NP")))
        finalizaCpte(AP_SucNroLetra, AP_TC, ListaDeSentencias);
}

// ---- deletions ----

void voucher::GrabacionCpte::SqlEliminaCpte(const voucher::CpteAGrabar& cpte, QString& SqlTemp) {
    // FNTC may write the point of sale (9999 of a cash delivery note): the save called it before
    // it took the snapshot, which holds what it writes.
    const QString tipo = LiteralSQL(Ventana().FNTC());
    // The key comes from the snapshot and not from the member, so it includes the point of sale
    // that FNTC may have written.
    const QString clave = cpte.SucNroLetra();
    // MV_ASIENTOS and MV_APLICACION are addressed by branch, number and letter, the V_MV tables by
    // the joined key. Both conditions name the same voucher.
    const QString partes = QStringLiteral(" AND SUCURSAL = ") + LiteralSQL(clave.mid(0, 4)) +
                           QStringLiteral(" AND NUMERO = ") + LiteralSQL(clave.mid(4, 8)) + QStringLiteral(" AND LETRA = ") +
                           LiteralSQL(clave.mid(12, 1));
    const QString deCpte = QStringLiteral(" WHERE TC = ") + tipo + QStringLiteral(" AND IDCOMPROBANTE = ") + LiteralSQL(clave);
    QString primera;
    // Reservations, stock and accounting entries are removed only when a delivery note or an
    // invoice is being modified. Otherwise primera stays empty and those rows remain as they are.
    if (Estado().mModificacionRemitos || Estado().mModificacionFacturas)
        primera = QStringLiteral("DELETE FROM V_MV_RESERVAS") + deCpte + vb::vbCrLf +
                  QStringLiteral("DELETE FROM V_MV_STOCK") + deCpte + vb::vbCrLf +
                  QStringLiteral("DELETE FROM MV_ASIENTOS WHERE TC = ") + tipo + partes;
    // The voucher's own applications are written again by the save: without this delete every
    // save would add them once more. Those that apply the voucher (a receipt, a trip) stay.
    QString texto = primera + vb::vbCrLf + QStringLiteral("DELETE FROM MV_APLICACION WHERE TC = ") + tipo + partes;
    // The header table comes last, after the tables that hold the voucher's details.
    for (const char* tabla : {"V_MV_CPTE_OBSERV", "V_MV_CPTETAREAS", "V_MV_CPTEINSUMOS", "V_MV_CPTE"})
        texto += vb::vbCrLf + QStringLiteral("DELETE FROM ") + QString::fromLatin1(tabla) + deCpte;
    // The deletes are placed in front of what SqlTemp already holds. Placed after it, they would
    // remove any rows of this voucher which that text inserts.
    SqlTemp = texto + vb::vbCrLf + SqlTemp;
}

void voucher::GrabacionCpte::GeneraScriptFP(QStringList& ListaDeSentencias, const QString& AP_TC,
                                            const QString& AP_SucNroLetra, const QString&, const QString&) {
    const QString tipo = LiteralSQL(AP_TC);
    // The parts of the 13-character key, for the tables addressed by branch, number and letter.
    // The stock delete below uses the whole key.
    const QString suc = LiteralSQL(AP_SucNroLetra.mid(0, 4)), nro = LiteralSQL(AP_SucNroLetra.mid(4, 8)),
                  letra = LiteralSQL(AP_SucNroLetra.mid(12, 1));
    ModGlobal::AgregaSentencia(ListaDeSentencias, QStringLiteral("DELETE FROM MV_ASIENTOS WHERE TC = ") + tipo +
                                                      QStringLiteral(" AND SUCURSAL = ") + suc +
                                                      QStringLiteral(" AND NUMERO = ") + nro +
                                                      QStringLiteral(" AND LETRA = ") + letra);
    ModGlobal::AgregaSentencia(ListaDeSentencias, QStringLiteral("DELETE FROM V_MV_STOCK WHERE TC = ") + tipo +
                                                      QStringLiteral(" AND IDCOMPROBANTE = ") + LiteralSQL(AP_SucNroLetra));
    // Removes what the pro-forma itself applied, apart from rows whose origin is an FC. In SQL a
    // comparison with null is not true, so a row with a null TCO_ORIGEN stays as well.
    ModGlobal::AgregaSentencia(ListaDeSentencias,
                               QStringLiteral("DELETE FROM MV_APLICACION WHERE TC = ") + tipo +
                                   QStringLiteral(" AND SUCURSAL = ") + suc + QStringLiteral(" AND NUMERO = ") + nro +
                                   QStringLiteral(" AND LETRA = ") + letra + QStringLiteral(" AND TCO_ORIGEN <> 'FC'"));
    // The other direction: rows in which some voucher applies the pro-forma. Those of an FC stay,
    // so the link from the invoice to its pro-forma survives this delete.
    ModGlobal::AgregaSentencia(ListaDeSentencias, QStringLiteral("DELETE FROM MV_APLICACION WHERE TCO_ORIGEN = ") +
                                                      tipo + QStringLiteral(" AND SUCURSAL_ORIGEN = ") + suc +
                                                      QStringLiteral(" AND NUMERO_ORIGEN = ") + nro +
                                                      QStringLiteral(" AND LETRA_ORIGEN = ") + letra +
                                                      QStringLiteral(" AND TC <> 'FC'"));
}

// ---- a line's repeated lots merged ----

void voucher::GrabacionCpte::AgruparLotes(const grillas::FilaGrilla& Fila, QString& LoteSerieNVO,
                                          QString& CantidadesNvo) const {
    // Cleared before the early return, so a line without lots hands back two empty strings and not
    // what the caller's variables held before.
    LoteSerieNVO.clear();
    CantidadesNvo.clear();
    const auto celda = [&](int col) { return Fila[col]; };
    // Any one of the signs is enough: the series flag at "-1", the lot flag at "1", perishable,
    // sized, or simply some text in the lot cell.
    const bool conLotes = celda(A::PideSerie).trimmed() == QLatin1String("-1") ||
                          celda(A::PideLote).trimmed() == QLatin1String("1") || Verdadero(celda(A::Perecedero)) ||
                          Verdadero(celda(A::PideTalle)) || !celda(A::NroLote).isEmpty();
    if (!conLotes) return;
    // The -1 selects the lenient form: a lot without a quantity is kept and counts 0, where
    // GeneraReservas would stop with an error.
    const LotesSumados l = SumaPorLote(celda(A::NroLote), celda(A::NroSerie), -1);
    // Lots A, B, A with quantities 2, 3, 4 become "|A|B|" and "|6|3|". A lot whose sum is 0 stays
    // in both lists, unlike in the reservations, so the positions of the two go on matching.
    for (size_t k = 0; k < l.sumas.size(); ++k) {
        LoteSerieNVO += QStringLiteral("|") + l.lotes.at(static_cast<int>(k));
        CantidadesNvo += QStringLiteral("|") + TextoSuma(l.sumas[k]);
    }
    // The closing bar is added even when there are no lots, so a line that asks for lots but has
    // none gives "|" in both texts.
    LoteSerieNVO += QStringLiteral("|");
    CantidadesNvo += QStringLiteral("|");
}
