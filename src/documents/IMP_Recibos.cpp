// The frame of a receipt's print data: the station's rows cleared, the applied vouchers and the
// entry lines paired into print rows (the longer list drives), then the other credit documents,
// filler rows, copies, the header's retentions when the entry gives none, and the parameters.
#include "documents/IMP_Recibos.h"
#include "documents/IMP_Recibos_Estado.h"
#include "accounting/ast.h"
#include "common/ModGlobal_Formatos.h"
#include "common/ModGlobal_Globales.h"
#include "common/ModGlobal_Letras.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_Errores.h"
#include "data/ModGlobal_SQL.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/Strings.h"

namespace IMP_Recibos {

namespace detalle {

// Runs one step until it succeeds, is ignored or is given up. A retry repeats the whole step from
// its start, so a step should hold only work that can be repeated; ignoring leaves it as far as it
// got. Any other answer throws Abandono, which unwinds to GeneraAuxiliarRecibo_PagoCobranza. Only
// VbError is caught, so other exceptions pass straight through.
void Paso(const std::function<void()>& paso) {
    for (;;) {
        try {
            paso();
            return;
        } catch (const vb::VbError& e) {
            const int respuesta =
                ModGlobal::ProcesaError(e, std::nullopt, QStringLiteral("GeneraAuxiliarRecibo_PagoCobranza"));
            if (respuesta == vb::TrapRetry) continue;
            if (respuesta == vb::TrapIgnore) return;
            throw Abandono{};
        }
    }
}

// A column that was never set reads as empty text, and looking it up does not add it to the row,
// which would make GrabaFila store it.
QString FilaImpresion::Texto(const QString& columna) const {
    const auto it = columnas.find(columna);
    return it == columnas.end() ? QString() : UtilTexto().TextoCampo(it->second);
}

QString Campo(ado::Recordset& rs, const QString& nombre) { return UtilTexto().TextoCampo(rs.Fields(nombre).Value); }

// The state is tested first because asking a closed recordset for its end is an error in ADO.
bool EnFila(ado::Recordset& rs) { return rs.State() == ado::adStateOpen && !rs.EOF_(); }

}  // namespace detalle

using namespace detalle;
using ModGlobal::LiteralSQL;

namespace {

bool Es(const QString& tc, std::initializer_list<const char*> tipos) {
    for (const char* t : tipos)
        if (tc.trimmed().compare(QLatin1String(t), Qt::CaseInsensitive) == 0) return true;
    return false;
}

// The rows of a list, the list left on its first row.
int Cuenta(ado::Recordset& rs) {
    // An empty or closed list counts as 0 and is not moved, since MoveFirst fails without rows.
    // The rows are counted by walking them, so the recordset must allow going back to the first
    // one.
    if (!EnFila(rs)) return 0;
    int n = 0;
    for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext()) ++n;
    rs.MoveFirst();
    return n;
}

// The station's rows of this voucher, as every step after the main rows selects them.
QString FilasDelRecibo(const Recibo& r) {
    // The text begins with a space and ends with a complete condition, so callers can put it after
    // a table name and add further AND terms.
    return QStringLiteral(" WHERE TC = ") + LiteralSQL(r.TC4) + QStringLiteral(" AND IDCOMPROBANTE = ") +
           LiteralSQL(r.Clave) + QStringLiteral(" AND USUARIO = ") + LiteralSQL(ModGlobal::gPcUsuario);
}

// A new print row with the voucher's keys, to be filled and stored.
void NuevaFila(Recibo& r) {
    // The row starts empty, so a column set for the previous row cannot carry over. TIPO 1 marks
    // the first copy, from which CopiasPorPagina makes the others.
    r.fila = FilaImpresion{};
    r.fila.Fija(QStringLiteral("USUARIO"), ModGlobal::gPcUsuario);
    r.fila.Fija(QStringLiteral("TC"), r.TC4);
    r.fila.Fija(QStringLiteral("IDCOMPROBANTE"), r.Clave);
    r.fila.Fija(QStringLiteral("IDCOMPLEMENTO"), QStringLiteral("0"));
    r.fila.Fija(QStringLiteral("TIPO"), QStringLiteral("1"));
}

void GrabaFila(ado::Recordset& impresion, const FilaImpresion& fila) {
    impresion.AddNew();
    // Only the columns set on the row are written; the rest keep what the table gives a new
    // record.
    for (const auto& [columna, valor] : fila.columnas) impresion.SetValue(columna, valor);
    impresion.Update();
}

// The credit documents printed with the receipt (or the debits with a payment), as the other
// vouchers of its applications; empty for any other type.
QString SentenciaOtrosCptes(const Recibo& r) {
    // An empty result tells OtrosComprobantes that this type of voucher has nothing to add.
    QString tipos;
    if (Es(r.TC, {"CB", "CBCT", "CBFP"})) tipos = QStringLiteral("'NC', 'CB', 'CBCT', 'CBFP'");
    else if (Es(r.TC, {"PG", "OPG", "PGFP"}))
        tipos = QStringLiteral("'NCC', 'NCCP', 'ND', 'FC', 'PG', 'OPG', 'CJA', 'CC', 'RC'");
    else return QString();
    QString sql = QStringLiteral("SELECT * FROM MV_APLICACION WHERE TC_PRINT = ") + LiteralSQL(r.TC4) +
                  QStringLiteral(" AND IDCOMPROBANTE_PRINT = ") + LiteralSQL(r.Clave) + QStringLiteral(" AND TC IN (") +
                  tipos + QStringLiteral(")");
    // The account narrows the search only when one was given; a blank one takes the applications
    // of any account.
    if (!r.Cuenta.trimmed().isEmpty()) sql += QStringLiteral(" AND CUENTA = ") + LiteralSQL(r.Cuenta.trimmed());
    // The receipt's own applications are not other vouchers.
    sql += QStringLiteral(" AND (TC <> ") + LiteralSQL(r.TC4) + QStringLiteral(" OR IDCOMPROBANTE <> ") +
           LiteralSQL(r.Clave) + QStringLiteral(") ORDER BY IDCOMPROBANTE_PRINT, ID");
    return sql;
}

// Reuses r.aplicados, which the main rows have finished with by now. Each voucher found becomes a
// print row and adds its amount to MediosPago, so this must come before AgregaParametros prints
// that total in figures and in words.
void OtrosComprobantes(Recibo& r, ado::Recordset& impresion) {
    QString sql = SentenciaOtrosCptes(r);
    if (sql.isEmpty()) return;
    const UtilTexto util;
    DB_Dll& db = ModGlobal::gDB.Get();
    Paso([&] { db.AbrirRecordset(sql, r.aplicados); });
    for (bool sigue = true; sigue;) {
        Paso([&] {
            if (!EnFila(r.aplicados)) {
                sigue = false;
                return;
            }
            NuevaFila(r);
            const QString tc = Campo(r.aplicados, QStringLiteral("TC"));
            const QString importe = Campo(r.aplicados, QStringLiteral("IMPORTE"));
            r.fila.Fija(QStringLiteral("COLUMNA4"), tc);
            r.fila.Fija(QStringLiteral("COLUMNA6"), tc + QStringLiteral(" ") + Campo(r.aplicados, QStringLiteral("IDCOMPROBANTE")));
            r.fila.Fija(QStringLiteral("COLUMNA8"), ModGlobal::FmtImporte(util.TextoACurrency(importe)));
            r.fila.Fija(QStringLiteral("COLUMNA10"), QStringLiteral("   1"));
            GrabaFila(impresion, r.fila);
            // The amount is added after the row is stored; a retry after a failed store therefore
            // does not count it twice.
            r.MediosPago += util.TextoACurrency(importe);
        });
        // Moving on is a step of its own, so retrying it does not store the row again.
        if (sigue) Paso([&] { r.aplicados.MoveNext(); });
    }
    Paso([&] { db.CierraRecordset(r.aplicados); });
}

void FilasDeRelleno(const Recibo& r, int Items) {
    // An Items of -1 asks for no filler rows.
    if (Items == -1) return;
    DB_Dll& db = ModGlobal::gDB.Get();
    int cantidad = 0;
    Paso([&] {
        QString sql = QStringLiteral("SELECT COUNT(*) AS CANTIDAD FROM AUX_MV_CPTE") + FilasDelRecibo(r);
        ado::Recordset rs;
        db.AbrirRecordset(sql, rs);
        cantidad = vb::CLng(rs.Fields(0).Value);
    });
    // With 7 rows and Items at 10, three blank rows are added; with 12 rows, none. A voucher
    // without rows is not filled either.
    if (cantidad >= Items || cantidad == 0) return;
    QString lote;
    const QString fila = QStringLiteral("INSERT INTO AUX_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, USUARIO, COLUMNA4, "
                                        "TIPO) VALUES (") +
                         LiteralSQL(r.TC4) + QStringLiteral(", ") + LiteralSQL(r.Clave) + QStringLiteral(", 0, ") +
                         LiteralSQL(ModGlobal::gPcUsuario) + QStringLiteral(", '  ', '1') ");
    // The inserts are joined into one text and sent in a single call.
    for (int i = cantidad; i < Items; ++i) lote += fila;
    Paso([&] { db.gCnn.Execute(lote); });
}

void CopiasPorPagina(const Recibo& r, int Copias) {
    static const QString kColumnas = QStringLiteral(
        "SECCION, IDCOMPROBANTE, IDCOMPLEMENTO, COLUMNA1, COLUMNA2, COLUMNA3, COLUMNA4, COLUMNA5, COLUMNA6, COLUMNA7, "
        "COLUMNA8, Encabezado, PieDePagina, COLUMNA9, COLUMNA10, COLUMNA11");
    // The rows already stored are copy 1, so counting starts at 2: Copias at 3 adds rows with TIPO
    // 2 and 3. Each copy is taken from TIPO 1 only; without that condition the third copy would
    // also repeat the rows of the second.
    for (int copia = 2; copia <= Copias; ++copia)
        Paso([&] {
            ModGlobal::gDB->gCnn.Execute(QStringLiteral("INSERT INTO AUX_MV_CPTE (TC, USUARIO, TIPO, ") + kColumnas +
                                         QStringLiteral(") SELECT TC, USUARIO, '") + QString::number(copia) +
                                         QStringLiteral("', ") + kColumnas + QStringLiteral(" FROM AUX_MV_CPTE") +
                                         FilasDelRecibo(r) + QStringLiteral(" AND TIPO = '1'"));
        });
}

// The retentions and discounts of the header, for a receipt whose entry gave none; the SUSS
// retention of the header whenever the entry gave none of it.
void RetencionesDelEncabezado(Recibo& r, bool sinAsientos) {
    const UtilTexto util;
    DB_Dll& db = ModGlobal::gDB.Get();
    // Opens the voucher's header, hands its row to toma and closes it, each as a separate step. If
    // no header is found toma is not called and the amounts keep their values.
    const auto lee = [&](const std::function<void(ado::Recordset&)>& toma) {
        ado::Recordset rs;
        Paso([&] {
            QString sql = QStringLiteral("SELECT RetGan_Importe, RetIVA_importe, RETIBR_Importe, ImpDescuento1, "
                                         "retsuss_importe FROM V_MV_CPTE WHERE TC = ") +
                          LiteralSQL(r.TC4) + QStringLiteral(" AND IDCOMPROBANTE = ") + LiteralSQL(r.Clave);
            db.AbrirRecordset(sql, rs);
        });
        Paso([&] {
            if (EnFila(rs)) toma(rs);
        });
        Paso([&] { db.CierraRecordset(rs); });
    };
    const auto monto = [&util](ado::Recordset& rs, const char* columna) {
        return util.TextoACurrency(Campo(rs, QLatin1String(columna)));
    };
    if (sinAsientos)
        lee([&](ado::Recordset& rs) {
            r.RetGanancias = monto(rs, "RetGan_Importe");
            r.RetIVA = monto(rs, "RetIVA_importe");
            r.RetIIBB = monto(rs, "RETIBR_Importe");
            r.Descuentos = monto(rs, "ImpDescuento1");
            r.RetSUSS = monto(rs, "retsuss_importe");
        });
    // This also covers an entry that has lines but no SUSS retention; the other amounts are then
    // left as the entry gave them.
    if (r.RetSUSS == vb::Currency()) lee([&](ado::Recordset& rs) { r.RetSUSS = monto(rs, "retsuss_importe"); });
}

// Element `indice` of the array set to the parameter; the array ends there.
void AgregaParametro(QStringList& Parametros, int indice, const char* nombre, const QString& valor) {
    while (Parametros.size() > indice + 1) Parametros.removeLast();
    while (Parametros.size() < indice + 1) Parametros.append(QString());
    // The forms engine undoes doubled apostrophes, so a stored text prints as it was typed.
    Parametros[indice] = QLatin1String(nombre) + QStringLiteral(" = '") + ModGlobal::Apostrofos(valor) + QLatin1Char('\'');
}

// The positions are fixed, and element 0 is left to the caller. Because AgregaParametro cuts the
// array after the element it sets, the calls must go in ascending order: setting 3 after 7 would
// drop 4 to 7.
void AgregaParametros(const Recibo& r, QStringList& p) {
    const auto paso = [&p](int i, const char* nombre, const QString& valor) {
        Paso([&] { AgregaParametro(p, i, nombre, valor); });
    };
    paso(1, "Prm_ImporteCpte", ModGlobal::FmtImporte(r.ImporteCpte));
    paso(2, "Prm_ImporteAplicado", ModGlobal::FmtMonedaPunto(vb::CStr(r.ImporteAplicado), vb::Variant(-1), false));
    paso(3, "Prm_ImporteSaldo", ModGlobal::FmtImporte(r.ImporteSaldo));
    // The amount in words is that of the means of payment, the same total as Prm_ImporteMP, and
    // not the amount of the voucher.
    paso(4, "Prm_ImporteEnLetras",
         vb::StrConv(ModGlobal::ImporteEnLetras(vb::CStr(r.MediosPago), 0, QStringLiteral(" Pesos ")), vb::vbProperCase));
    paso(5, "Prm_ImporteMP", ModGlobal::FmtImporte(r.MediosPago));
    paso(6, "Prm_RetGanancias", ModGlobal::FmtImporte(r.RetGanancias));
    // The other retentions have no parameter of their own in this list, so they are printed within
    // the IVA figure.
    paso(7, "Prm_RetIVA", ModGlobal::FmtImporte(r.RetIVA + r.RetOtras));
    paso(8, "Prm_RetIBrtos", ModGlobal::FmtImporte(r.RetIIBB));
    paso(9, "Prm_RetSUSS", ModGlobal::FmtImporte(r.RetSUSS));
    paso(10, "Prm_DescuentosOtorgados", ModGlobal::FmtImporte(r.Descuentos));
    paso(11, "Prm_Concepto", r.Concepto);
}

// Runs the whole job as a series of Paso steps over the shared state in r. It returns true even
// when there is nothing to print; giving up arrives as an exception and not as a return value.
bool Genera(Recibo& r, QStringList& Parametros, int Copias, int Items) {
    DB_Dll& db = ModGlobal::gDB.Get();
    Paso([&] {
        r.IncluirCuitLibrador =
            ModGlobal::Cfg(QStringLiteral("IncluirCuitLibrador")).trimmed().compare(QLatin1String("SI"), Qt::CaseInsensitive) == 0;
    });
    Paso([&] {
        QString iva, iibb, ganancias;
        // Only the discount account is kept, in r; the three retention accounts are local to this
        // step and are dropped.
        ast::CuentaRetenciones(iva, iibb, ganancias, r.CuentaDescuento, Es(r.TC, {"CB", "CBFP", "CBCT"}));
    });
    Paso([&] {
        // The rows of this user are removed whatever voucher they belong to, so a station holds
        // the print data of one receipt at a time.
        QString sql = QStringLiteral("DELETE FROM AUX_MV_CPTE WHERE USUARIO = ") + LiteralSQL(ModGlobal::gPcUsuario);
        db.EjecutaConsultaSQL(sql);
    });
    ado::Recordset impresion;
    Paso([&] {
        // The row this may return is not used: the recordset is opened to give GrabaFila something
        // to add rows through, hence the updatable lock type.
        QString sql = QStringLiteral("SELECT TOP 1 * FROM AUX_MV_CPTE");
        db.AbrirRecordset(sql, impresion, nullptr, ado::adOpenDynamic, ado::adLockOptimistic, -1, true);
    });
    int aplicados = 0, asientos = 0;
    Paso([&] {
        // Applications to the same origin voucher are summed into one line, so parts of 300 and
        // 200 give a single row of 500.
        QString sql = QStringLiteral("SELECT CUENTA, TCO_ORIGEN, IDCOMPROBANTE_ORIGEN, TC_PRINT, IDCOMPROBANTE_PRINT, "
                                     "SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN, SUM(IMPORTE) AS IMPORTE FROM "
                                     "MV_APLICACION WHERE TC_PRINT = ") +
                      LiteralSQL(r.TC4) + QStringLiteral(" AND IDCOMPROBANTE_PRINT = ") + LiteralSQL(r.Clave) +
                      QStringLiteral(" GROUP BY CUENTA, TCO_ORIGEN, IDCOMPROBANTE_ORIGEN, TC_PRINT, IDCOMPROBANTE_PRINT, "
                                     "SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN ORDER BY TCO_ORIGEN, "
                                     "IDCOMPROBANTE_ORIGEN");
        db.AbrirRecordset(sql, r.aplicados);
        aplicados = Cuenta(r.aplicados);
    });
    Paso([&] {
        QString sql = QStringLiteral("SELECT * FROM MV_ASIENTOS WHERE TC = ") + LiteralSQL(r.TC4) +
                      QStringLiteral(" AND SUCURSAL = ") + LiteralSQL(r.Sucursal) + QStringLiteral(" AND NUMERO = ") +
                      LiteralSQL(r.Numero) + QStringLiteral(" AND LETRA = ") + LiteralSQL(r.Letra) +
                      QStringLiteral(" ORDER BY SECUENCIA");
        // The lines in the order they were booked, whichever engine holds them.
        db.AbrirRecordset(sql, r.asientos);
        asientos = Cuenta(r.asientos);
    });
    // The return comes before the parameters are set, so in this case Parametros stays as the
    // caller passed it.
    if (aplicados == 0 && asientos == 0) return true;
    // The longer list drives so that no line is left out when the shorter one ends; on a tie the
    // applied vouchers drive. With 3 applied vouchers and 5 entry lines, the entry lines drive the
    // loop.
    r.mandanAplicados = aplicados >= asientos;
    // These are references, not copies: moving them moves the recordsets in r, which the two
    // column steps read.
    ado::Recordset& manda = r.mandanAplicados ? r.aplicados : r.asientos;
    ado::Recordset& otra = r.mandanAplicados ? r.asientos : r.aplicados;
    while (EnFila(manda)) {
        Paso([&] { NuevaFila(r); });
        ColumnasAplicado(r);
        // The entry lines may run out before the applied vouchers; the remaining rows then carry
        // no means of payment.
        if (EnFila(r.asientos)) ColumnasMedioPago(r);
        Paso([&] { GrabaFila(impresion, r.fila); });
        Paso([&] {
            // The means-of-payment step may have taken the driving list to its end already.
            if (EnFila(manda)) manda.MoveNext();
            // Both lists are tested before moving, because MoveNext at the end of a recordset is
            // an error.
            if (EnFila(manda) && EnFila(otra)) otra.MoveNext();
        });
    }
    // The order of the closing steps matters. The other vouchers add rows and amounts, the filler
    // counts all rows so far, the copies repeat the filled page, and the parameters print totals
    // that must be complete by then.
    OtrosComprobantes(r, impresion);
    FilasDeRelleno(r, Items);
    if (Copias > 1) CopiasPorPagina(r, Copias);
    // The count taken before the loop is used, since the entry recordset has been read through by
    // now.
    RetencionesDelEncabezado(r, asientos == 0);
    AgregaParametros(r, Parametros);
    return true;
}

}  // namespace

bool GeneraAuxiliarRecibo_PagoCobranza(const QString& TC, const QString& Sucursal, const QString& Numero,
                                       const QString& Letra, const QString& Cuenta, QStringList& Parametros,
                                       int Copias, int Items) {
    Recibo r;
    r.TC = TC;
    // TC4 is the filled form used in the SQL comparisons and stored in the print rows; r.TC keeps
    // the text as given for the type tests, which trim it.
    r.TC4 = UtilTexto().Rellena(TC.trimmed(), 4);
    r.Sucursal = Sucursal;
    r.Numero = Numero;
    r.Letra = Letra;
    // The key is a plain joining of the three parts, so they must arrive at their stored widths:
    // "0001", "00000123" and "A" give "000100000123A".
    r.Clave = Sucursal + Numero + Letra;
    r.Cuenta = Cuenta;
    try {
        return Genera(r, Parametros, Copias, Items);
    } catch (const Abandono&) {
        // Rows stored before the job was given up stay in AUX_MV_CPTE until the next receipt of
        // this station deletes them.
        return false;
    }
}

}  // namespace IMP_Recibos
