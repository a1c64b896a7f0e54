// The frame of the print-data builder: the settings read once per call, the selection of the
// voucher, the removal of the station's earlier rows, the loop over the vouchers with the values
// of each, the order of the sections, and the error policy they share (nothing stops the
// builder; what fails is noted in VQERR.LOG).
#include "printing/ModGlobal_DatosImpresion.h"
#include "common/ModGlobal_Formatos.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilSistema.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_Errores.h"
#include "data/ModGlobal_SQL.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Conversions.h"
#include "printing/ModGlobal_DatosImpresion_Secciones.h"

namespace datosimpresion {

namespace {
// Rebuilds the station's rows in AUX_MV_CPTE for one voucher key. GeneraAuxiliarComprobantes reads
// the settings, selects the voucher, deletes the old rows and then calls the section functions,
// which share one Cpte with the key, the filter and the open recordset. A section writes a row
// either as SQL text with ValoresClave or as pairs: ParesClave starts the row, Par adds columns
// and InsertaPares sends it. The pairs live in the global gCamposSQL, so one row must be sent
// before the next is started. CorreSeccion traps raised errors, while Ejecuta reads the
// connection's error list.
const QString kRutina = QStringLiteral("GeneraAuxiliarComprobantes");
}  // namespace

#ifdef KR_FAULT_INJECTION
// The hook is returned by reference so that it can be assigned from outside; while it is empty,
// CorreSeccion runs the steps as they are.
std::function<void(const QString&, const QString&)>& AntesDePaso() {
    static std::function<void(const QString&, const QString&)> hook;
    return hook;
}
#endif

// Gives "machine|user", such as "CAJA1|user1". Inserting, filtering and deleting must all use this
// same text, or old rows would stay behind. Two sessions of one user on one machine share their
// rows.
QString UsuarioImpresion() {
    const UtilSistema maquina;
    return (maquina.NombreEquipo() + QLatin1Char('|') + maquina.NombreUsuario()).trimmed();
}

// Begins with WHERE, so further conditions are added with AND. The complement goes in unquoted and
// must already hold a number, which ValoresDelCpte reads from the voucher.
QString CondicionFilas(const Cpte& c) {
    return QStringLiteral(" WHERE USUARIO = ") + ModGlobal::LiteralSQL(UsuarioImpresion()) +
           QStringLiteral(" AND TC = ") + ModGlobal::LiteralSQL(c.TC) + QStringLiteral(" AND IDCOMPROBANTE = ") +
           ModGlobal::LiteralSQL(c.IdComprobante()) + QStringLiteral(" AND IDCOMPLEMENTO = ") + c.IdComplemento;
}

// The order is fixed: Usuario, TC, IdComprobante, IdComplemento. An INSERT that uses it must list
// its columns in that order and add its own values after a comma.
QString ValoresClave(const Cpte& c) {
    return ModGlobal::LiteralSQL(UsuarioImpresion()) + QLatin1Char(',') + ModGlobal::LiteralSQL(c.TC) +
           QLatin1Char(',') + ModGlobal::LiteralSQL(c.IdComprobante()) + QLatin1Char(',') +
           ModGlobal::LiteralSQL(c.IdComplemento);
}

void Anota(const QString& seccion, const QString& mensaje) {
    errorlog::AgregaLinea(
        ModGlobal::ArchivoErrores(),
        errorlog::Linea(kRutina + QStringLiteral(" (") + seccion + QLatin1Char(')'), mensaje, ui::vbIgnore));
}

// Returns false only when the section was aborted. A step that failed with an ignored error still
// counts as run, so true does not mean that every step succeeded.
bool CorreSeccion(const QString& seccion, const std::vector<vb::TrappedStep>& pasos) {
#ifdef KR_FAULT_INJECTION
    std::vector<vb::TrappedStep> conGancho;
    conGancho.reserve(pasos.size());
    // The wrappers hold references to the caller's steps and to seccion, which is valid because
    // they run before this function returns.
    for (const vb::TrappedStep& p : pasos)
        conGancho.push_back({p.name, [&seccion, &p] {
                                 if (AntesDePaso()) AntesDePaso()(seccion, p.name);
                                 p.run();
                             }});
    const std::vector<vb::TrappedStep>& corridos = conGancho;
#else
    const std::vector<vb::TrappedStep>& corridos = pasos;
#endif
    const vb::TrapResult r =
        vb::RunTrapped(corridos, nullptr, [&seccion](const vb::VbError& e, const vb::TrappedStep& paso) {
            Anota(seccion,
                  paso.name + QStringLiteral(": (") + QString::number(e.Number) + QStringLiteral(") ") + e.Description);
            // E_FAIL gives up the rest of the section; after any other error the next step runs.
            return static_cast<int>(e.Number == ado::E_FAIL ? vb::TrapAbort : vb::TrapIgnore);
        });
    return r != vb::TrapResult::Aborted;
}

// Success is judged by the connection's error list after the call. The first error is noted
// together with the statement, and the caller gets false instead of an exception.
bool Ejecuta(const QString& seccion, QString sql) {
    DB_Dll& db = ModGlobal::gDB.Get();
    db.EjecutaConsultaSQL(sql);
    ado::Errors& errores = db.gCnn.ErrorsList();
    if (errores.Count() == 0) return true;
    const ado::Error& e = errores.Item(0);
    Anota(seccion, QStringLiteral("(") + QString::number(e.NativeError) + QStringLiteral(") ") + e.Description +
                       QStringLiteral(" - ") + sql);
    return false;
}

// True only when there is a row to read. The recordset is not closed on false, so the caller
// closes it in both cases; callers that ignore the result test the recordset themselves.
bool Abre(QString sql, ado::Recordset& rs) {
    ModGlobal::gDB->AbrirRecordset(sql, rs);
    return rs.State() == ado::adStateOpen && !rs.BOF() && !rs.EOF_();
}

QString Texto(ado::Recordset& rs, const QString& campo) { return UtilTexto().TextoCampo(rs[campo]); }

// Must follow the INSERT at once, because @@IDENTITY gives the last identity value made on the
// connection and another insert would move it to a different row.
void CompletaUltimaFila(const QString& columna, const QString& texto) {
    DB_Dll& db = ModGlobal::gDB.Get();
    ado::Recordset rs;
    if (!Abre(QStringLiteral("SELECT @@IDENTITY AS ID FROM AUX_MV_CPTE"), rs)) return;
    QString sql = QStringLiteral("SELECT * FROM AUX_MV_CPTE WHERE ID=") + Texto(rs, QStringLiteral("id"));
    // Opened with an updatable lock, since the text is stored through the recordset and not by an
    // UPDATE statement.
    db.AbrirRecordset(sql, rs, nullptr, ado::adOpenDynamic, ado::adLockOptimistic);
    if (rs.State() == ado::adStateOpen && !rs.EOF_()) {
        rs.SetValue(columna, texto);
        rs.Update();
    }
    db.CierraRecordset(rs);
}

// Voucher types are filled to four characters, so "RM  " must equal "RM". Only trailing blanks are
// dropped; a leading one makes the texts differ.
bool Igual(const QString& a, const char* b) {
    QString sinRelleno = a;
    while (sinRelleno.endsWith(QLatin1Char(' '))) sinRelleno.chop(1);
    return sinRelleno.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

// The value must already be SQL text, quoted by LiteralSQL or built by SQLValue.
void Par(const QString& columna, const QString& valor) { ModGlobal::gCamposSQL.push_back({columna, valor}); }

// Starts a new row by emptying the shared list, so it has to come before the row's other pairs.
// This also drops what a row that failed halfway left there.
void ParesClave(const Cpte& c, const char* tipo) {
    ModGlobal::gCamposSQL.clear();
    Par(QStringLiteral("Usuario"), ModGlobal::LiteralSQL(UsuarioImpresion()));
    Par(QStringLiteral("TC"), ModGlobal::LiteralSQL(c.TC));
    Par(QStringLiteral("IdComprobante"), ModGlobal::LiteralSQL(c.IdComprobante()));
    Par(QStringLiteral("IdComplemento"), c.IdComplemento);
    Par(QStringLiteral("Tipo"), ModGlobal::LiteralSQL(QString::fromLatin1(tipo)));
}

// On false the error is already in the log; the caller only decides whether to tell the user.
bool InsertaPares(const QString& seccion) {
    QString sql = QStringLiteral("INSERT INTO AUX_MV_CPTE ");
    ModGlobal::ArmaValoresInsert(sql, ModGlobal::gCamposSQL, true);
    return Ejecuta(seccion, sql);
}

// Fills Columna9 to Columna15 of the row that ParesClave started, from the current line of rs.
// Article lines and pending lines share it, so a change here reaches both.
void ParesSeriesYUnidades(ado::Recordset& rs) {
    const UtilTexto util;
    const auto texto = [&rs](const char* campo) {
        return ModGlobal::LiteralSQL(Texto(rs, QString::fromLatin1(campo)));
    };
    Par(QStringLiteral("Columna9"), ModGlobal::LiteralSQL(util.LimpiaTexto(util.QuitaCaracteres(
                                        Texto(rs, QStringLiteral("Nro_Serie")), QStringLiteral("|")))));
    Par(QStringLiteral("Columna10"), texto("PorcDto"));
    Par(QStringLiteral("Columna11"), texto("Impuestos"));
    Par(QStringLiteral("Columna12"),
        ModGlobal::LiteralSQL(vb::CStr(util.TextoACurrency(Texto(rs, QStringLiteral("ControladoPor"))))));
    Par(QStringLiteral("Columna13"), texto("CantidadUd"));
    Par(QStringLiteral("Columna14"), texto("IdUnidadBase"));
    Par(QStringLiteral("Columna15"), texto("Equiv_UDBase"));
}

QString Importe(const QString& texto) {
    return ModGlobal::FmtMoneda(texto, vb::Variant(ModGlobal::kDecimalesConfigurados), false);
}

// Chooses the wording of the section title: materials still to be used for these types, materials
// used for the others.
bool EsPresupuestoUOrden(const Cpte& c) {
    return UtilTexto().EstaEnLista(c.TC.trimmed(), {QStringLiteral("PR"), QStringLiteral("OT")});
}

namespace {

// The logo the forms show for the type: the setting of its group, at the left or centred.
QString ModoLogo(const QString& TC) {
    const QString tipo = TC.trimmed();
    QString clave = QStringLiteral("PrintLogo_Otros");
    if (UtilTexto().EstaEnLista(
            tipo, {QStringLiteral("FC"), QStringLiteral("NC"), QStringLiteral("ND"), QStringLiteral("FCE")}))
        clave = QStringLiteral("PrintLogo_FC_NC_ND");
    else if (UtilTexto().EstaEnLista(tipo, {QStringLiteral("FP"), QStringLiteral("NCFP")}))
        clave = QStringLiteral("PrintLogo_Proforma");
    // The group's setting decides first. With it off the answer is NO and the left-hand setting is
    // not read; with it on, that setting chooses between IZ and CE.
    if (ModGlobal::Cfg(clave).trimmed().compare(QLatin1String("SI"), Qt::CaseInsensitive) != 0)
        return QStringLiteral("NO");
    return ModGlobal::Cfg(QStringLiteral("FORMULARIOS_LOGO_IZQUIERDA"))
                       .trimmed()
                       .compare(QLatin1String("SI"), Qt::CaseInsensitive) == 0
               ? QStringLiteral("IZ")
               : QStringLiteral("CE");
}

// The values of the voucher at the head of its pass.
void ValoresDelCpte(Cpte& c) {
    ado::Recordset& rs = *c.Rs;
    const UtilTexto util;
    const QString clave = Texto(rs, QStringLiteral("IdComprobante")).trimmed();
    c.CAE = ModGlobal::gDB->DatosTabla(QStringLiteral("V_MV_CPTE_ELECTRONICOS"), clave, QStringLiteral("CAE"),
                                       QStringLiteral("IDCOMPROBANTE"), ado::adBSTR,
                                       QStringLiteral(" TC=") + ModGlobal::LiteralSQL(c.TC) +
                                           QStringLiteral(" AND IDCOMPROBANTE=") + ModGlobal::LiteralSQL(clave));
    static const QList<int> kCodigosFCE = {201, 202, 203, 206, 207, 208, 211, 212, 213};
    // The flag follows the stored AFIP code and not the voucher type, so an "FC" with code 201 has
    // it set.
    c.EsFCE = kCodigosFCE.contains(util.ValorEntero(Texto(rs, QStringLiteral("CodCpteAfip"))));
    c.Moneda = Texto(rs, QStringLiteral("Moneda"));
    // A voucher with a blank currency is treated as currency "1".
    if (c.Moneda.trimmed().isEmpty()) c.Moneda = QStringLiteral("1");
    // Runs once the currency and the flag are set, but before the key parts, the complement and
    // the filter below, so it must not count on those.
    CalculaImporteLetras(c);
    c.Sucursal = clave.mid(0, 4);
    c.Numero = clave.mid(4, 8);
    c.Letra = clave.mid(12, 1);
    c.IdComplemento = Texto(rs, QStringLiteral("IdComplemento"));
    // Built last because it needs the key and the complement set above. Sections append their
    // ORDER BY straight to it.
    c.FiltroComprobante = QStringLiteral(" WHERE TC = ") + ModGlobal::LiteralSQL(c.TC) +
                          QStringLiteral(" AND IDCOMPROBANTE = ") + ModGlobal::LiteralSQL(c.IdComprobante().trimmed()) +
                          QStringLiteral(" AND IDCOMPLEMENTO = ") + c.IdComplemento;
}

}  // namespace

}  // namespace datosimpresion

namespace ModGlobal {

void GeneraAuxiliarComprobantes(QString& TC, const QString& SucursalDesde, const QString& NumeroDesde,
                                const QString& LetraDesde, const QString& ComplementoDesde,
                                const int16_t& LineasSeparacion, const QString&, const QString&, const QString&,
                                const QString&, const QString&, const QString&, const QString&, const bool&) {
    using namespace datosimpresion;
    Cpte c;
    c.LineasSeparacion = LineasSeparacion;
    ado::Recordset rs;
    std::vector<vb::TrappedStep> pasos = {
        {QStringLiteral("configuracion"),
         [&] {
             c.OcultaImportesOT =
                 Cfg(QStringLiteral("NoMostrarImportesEnOT")).compare(QLatin1String("SI"), Qt::CaseInsensitive) == 0;
             c.ModoLogo = ModoLogo(TC);
             // The caller's variable is filled too. The later queries use c.TC, so this step has
             // to come before the selection.
             TC = UtilTexto().Rellena(TC, 4);
             c.TC = TC;
         }},
        {QStringLiteral("seleccion"),
         [&] {
             // The voucher bounded from below and from above by the same key and complement.
             const QString clave = (SucursalDesde + NumeroDesde + LetraDesde).trimmed();
             // Val turns an empty complement into 0 and the cast drops decimals, so what enters
             // the SQL unquoted is always a whole number.
             const QString complemento = QString::number(static_cast<qlonglong>(vb::Val(ComplementoDesde)));
             Abre(QStringLiteral("SELECT * FROM V_MV_CPTE  WHERE TC = ") + LiteralSQL(c.TC) +
                      QStringLiteral(" AND IDCOMPROBANTE >= ") + LiteralSQL(clave) +
                      QStringLiteral(" AND IDCOMPLEMENTO >= ") + complemento +
                      QStringLiteral(" AND IDCOMPROBANTE <= ") + LiteralSQL(clave) +
                      QStringLiteral(" AND IDCOMPLEMENTO <= ") + complemento,
                  rs);
         }},
        {QStringLiteral("borrado"),
         [&] {
             // Removes the station's rows of every voucher, not just this one, and does so before
             // any new row is written. It also runs when the selection found nothing, so the forms
             // do not draw an earlier voucher.
             Ejecuta(QStringLiteral("borrado"), QStringLiteral("DELETE Aux_MV_Cpte where USUARIO = ") +
                                                    LiteralSQL(UsuarioImpresion()) + QStringLiteral(" "));
         }},
        {QStringLiteral("comprobantes"),
         [&] {
             if (rs.State() != ado::adStateOpen) return;
             // Points to a local recordset, so c must not be kept after this call.
             c.Rs = &rs;
             for (; !rs.EOF_(); rs.MoveNext()) {
                 const bool leido = CorreSeccion(QStringLiteral("comprobante"),
                                                 {{QStringLiteral("valores"), [&] { ValoresDelCpte(c); }}});
                 // Without its key and filter a voucher cannot be written; the loop's own MoveNext
                 // still takes it to the next one.
                 if (!leido) continue;
                 const bool remitoRetail =
                     Igual(c.TC, "RM") &&
                     Cfg(QStringLiteral("RETAIL")).compare(QLatin1String("SI"), Qt::CaseInsensitive) == 0;
                 // The calls stand in the order the rows are inserted, with the pending lines
                 // right behind the article lines. Each call runs even if the one before it
                 // failed.
                 vb::RunIgnoringErrors({
                     [&] { FilaEncabezado(c); },
                     [&] { FilaQR(c); },
                     [&] { FilasTareas(c); },
                     [&] { FilasArticulos(c); },
                     [&] {
                         if (remitoRetail) FilasPendientes(c);
                     },
                     [&] { FilasOtrosConceptos(c); },
                     [&] { FilaPie(c); },
                     [&] { ActualizaImporteLetras(c); },
                     [&] { CopiaEncabezado(c); },
                 });
             }
         }},
    };
    CorreSeccion(QStringLiteral("comprobantes"), pasos);
    // Leaves the shared list empty, so that the columns of the last row do not leak into the next
    // statement built from it.
    gCamposSQL.assign(1, CampoSQL{});
    gCamposSQL.clear();
    // Reached after an aborted section too, because CorreSeccion reports the abort instead of
    // raising it.
    gDB->CierraRecordset(rs);
}

}  // namespace ModGlobal
