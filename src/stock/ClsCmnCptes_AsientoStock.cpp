// The stock-cost entry of a voucher grid: one first line on the account of the movement's reason
// (a stock motive's account, or the cost-of-goods-sold account of a sale motive) for the total
// valued at cost, and one line per stock account of the articles on the other side. For a sale
// (kind 99) it is a "CMV" voucher of its own pointing back to the sale. Only the lookups run
// here; the INSERT statements (UPDATE ones row by row) come back as text for the caller's batch.
#include "stock/CmnCptesStock.h"
#include "accounting/ast.h"
#include "common/ModGlobal_Globales.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_Configuracion.h"
#include "data/ModGlobal_Periodos.h"
#include "data/ModGlobal_SQL.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"
#include "voucherdata/ColumnasGrillas.h"

namespace CmnCptesStock {

namespace {

namespace A = ColArticulos;

bool Es(const QString& a, const char* b) { return vb::Trim(a).compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }
bool EnLista(const QString& t, std::initializer_list<const char*> lista) {
    for (const char* x : lista)
        if (Es(t, x)) return true;
    return false;
}
QString Lit(const QString& t) { return ModGlobal::LiteralSQL(t); }

struct Linea {
    QString cuenta;
    vb::Currency importe;
    bool debe = true;
    int16_t secuencia = 0;
};

}  // namespace

QString GeneraAsientoStock(const EstadoCptes& estado, NroAsientoStock& nro, ui::GridModel& grid,
                           DatosAsientoStock& datos) {
    if (!estado.gAsientosXStock) return QString();
    QString& eMotivoStock = datos.eMotivoStock;
    QString& TC = datos.TC;
    QString& Suc = datos.Suc;
    QString& Nro = datos.Nro;
    QString& Letra = datos.Letra;
    const QString& fecha = datos.fecha;
    bool& EsDebito = datos.EsDebito;
    const int16_t TipoMov = datos.TipoMov;
    const int32_t SoloRegistro = datos.SoloRegistro;
    int16_t& Secuencia = datos.Secuencia;
    const UtilTexto util;
    QString resultado;
    QString tcOrigen, cpteOrigen, cuentaPrimera, detalle;
    int columnaValor = A::Costo;
    bool sigue = true;
    int16_t secuencia = Secuencia;
    int32_t numero = 0, mes = 0;
    QString tipoReg;
    QStringList articulos;
    std::vector<vb::Currency> importesArticulos;
    QStringList cuentas;
    std::vector<vb::Currency> importesCuentas;
    ado::Recordset rs;
    const auto abre = [&](const QString& consulta) {
        QString sql = consulta;
        ModGlobal::gDB->AbrirRecordset(sql, rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
    };
    const auto hayFila = [&] { return rs.State() == ado::adStateOpen && !rs.EOF_(); };
    const auto campo = [&](const char* nombre) { return util.TextoCampo(rs.Fields(QString::fromLatin1(nombre)).Value); };
    const bool propia = grid.objectName().compare(QLatin1String("MSFlexGridDif"), Qt::CaseInsensitive) != 0;

    const vb::TrapResult completo = vb::RunTrapped(
        std::vector<vb::TrappedStep>{
            {QStringLiteral("tipo"),
             [&] {
                 eMotivoStock.remove(QLatin1Char('\''));
                 if (TipoMov != 99 && EnLista(TC, {"FC", "TK", "TKFC", "FP", "NC", "NCP", "ND"})) sigue = false;
                 else if (EnLista(TC, {"FCC", "FPC", "NCC", "LNCC", "NCCP", "NDC", "LNDC"})) sigue = false;
             }},
            {QStringLiteral("lado"),
             [&] {
                 QString aux;
                 const auto cfg = [&](const char* clave) { return ModGlobal::Cfg(QString::fromLatin1(clave), aux); };
                 const auto recepcion = [&] {
                     if (propia) eMotivoStock = cfg("MotivoStockRecepcionOC");
                     EsDebito = !propia;
                     columnaValor = A::ImporteSinIva;
                 };
                 switch (TipoMov) {
                 case 1: case 2: case 3: case 4: {
                     static const char* claves[] = {"MotivoStockRemito", "MotivoStockComodato",
                                                    "MotivoStockTransferencias", "MotivoStockTransferencias"};
                     if (propia) eMotivoStock = cfg(claves[TipoMov - 1]);
                     EsDebito = (TipoMov <= 3) == propia;
                     break;
                 }
                 case 5: recepcion(); break;
                 case 99:
                     tcOrigen = TC;
                     cpteOrigen = Suc + Nro + Letra;
                     if (EnLista(TC, {"FC", "TK", "TKFC", "FP", "ND"})) EsDebito = true;
                     else if (EnLista(TC, {"NC", "NCFP"})) EsDebito = false;
                     else {
                         sigue = false;
                         return;
                     }
                     TC = QStringLiteral("CMV");
                     {
                         bool modifica = false;
                         ast::Obtener_Nro_Comprobante(TC, Suc, Nro, Letra, modifica, true, QString(), QString(), false);
                     }
                     break;
                 default:
                     if (Es(TC, "RMC")) recepcion();
                     else if (EnLista(TC, {"IR", "AJP", "SI"})) EsDebito = false;
                     else if (EnLista(TC, {"VS", "AJN"})) EsDebito = true;
                     else EsDebito = ObtieneSignoComprobante(TC, false, estado.DebitoProveedor) < 0;
                 }
             }},
            {QStringLiteral("cuenta"),
             [&] {
                 if (!sigue) return;
                 const QString codigo = Lit(util.Rellena(vb::Trim(eMotivoStock), 4));
                 if (TipoMov != 99) {
                     abre(QStringLiteral("SELECT CUENTACONTABLE, Descripcion FROM V_TA_MOTIVOSTOCK WHERE IDMOTIVOSTOCK = ") + codigo);
                     if (!hayFila()) {
                         sigue = false;
                         return;
                     }
                     cuentaPrimera = vb::Trim(campo("CUENTACONTABLE"));
                     detalle = campo("Descripcion");
                 } else {
                     abre(QStringLiteral("SELECT V_TA_MotivoVta.IdMotivoVta, V_TA_MotivoVta.Descripcion, ") +
                          QStringLiteral("V_TA_Input_Ventas.COSTO_MERCADERIA ") + QStringLiteral("FROM V_TA_Input_Ventas INNER JOIN ") +
                          QStringLiteral("V_TA_MotivoVta ON V_TA_Input_Ventas.IdMotivoVta = V_TA_MotivoVta.IdMotivoVta ") +
                          QStringLiteral("WHERE V_TA_MotivoVta.IdMotivoVta = ") + codigo);
                     if (!hayFila()) {
                         sigue = false;
                         return;
                     }
                     cuentaPrimera = vb::Trim(campo("COSTO_MERCADERIA"));
                     detalle = campo("Descripcion");
                     if (cuentaPrimera.isEmpty()) {
                         ui::MsgBox(QStringLiteral("No se puede generar el asiento de Costo de mercaderia!.. no esta configurada la cuenta"),
                                    ui::vbInformation, QStringLiteral("Aviso al Operador"));
                         sigue = false;
                         return;
                     }
                 }
                 ModGlobal::gDB->CierraRecordset(rs);
                 if (cuentaPrimera.isEmpty()) sigue = false;
             }},
            {QStringLiteral("numero"),
             [&] {
                 if (!sigue) return;
                 if (SoloRegistro == 0) {
                     QString asiento;
                     if (ast::ExisteAsiento(TC, Suc, Nro, Letra, asiento, QString(), vb::Variant(true))) {
                         ui::MsgBox(QStringLiteral("El comprobante ya ha Sido Cargado. Asiento ") + asiento, ui::vbCritical,
                                    QStringLiteral("Atención!!!"));
                         sigue = false;
                         return;
                     }
                 }
                 tipoReg = ast::ObtieneTipoRegCont(TC);
                 if (vb::Trim(tipoReg).isEmpty()) {
                     ui::MsgBox(QStringLiteral("No se ha informado El Tipo de Registro que generará el Asiento, corrija esto desde "
                                               "configuración y vuelva a intentarlo"),
                                ui::vbCritical, QStringLiteral("Atención!!!"));
                     sigue = false;
                     return;
                 }
                 mes = vb::CDate(vb::Variant(fecha)).date().month();
                 const int32_t periodo = ModGlobal::gPeriodo;
                 // The kept number is followed only for the same month, period and register type,
                 // and never below what the table already holds.
                 const bool mismo = nro.mNroAsientoStock != 0 && nro.Mes == mes && nro.Periodo == periodo &&
                                     nro.TipoReg == tipoReg;
                 if (SoloRegistro == 0 || SoloRegistro == 1) {
                     numero = ast::ObtieneNroAsiento(vb::Variant(mes), vb::Variant(periodo), vb::Variant(tipoReg));
                     if (SoloRegistro == 0 && mismo && nro.mNroAsientoStock >= numero) numero = nro.mNroAsientoStock + 1;
                 } else {
                     numero = nro.mNroAsientoStock;
                 }
                 nro.mNroAsientoStock = numero;
                 nro.Mes = mes;
                 nro.Periodo = periodo;
                 nro.TipoReg = tipoReg;
             }},
            {QStringLiteral("articulos"),
             [&] {
                 if (!sigue) return;
                 const auto importe = [&](int r) {
                     return util.TextoACurrency(grid.TextMatrix(r, A::Cantidad)) *
                            util.TextoACurrency(grid.TextMatrix(r, columnaValor));
                 };
                 if (SoloRegistro > 0) {
                     if (SoloRegistro >= grid.Rows()) throw vb::VbError(9, QStringLiteral("Subíndice fuera del intervalo"));
                     articulos << util.Rellena(grid.TextMatrix(SoloRegistro, A::IdArticulo), 25);
                     importesArticulos.push_back(importe(SoloRegistro));
                 } else {
                     for (int r = 1; r < grid.Rows(); ++r) {
                         const QString codigo = util.Rellena(grid.TextMatrix(r, A::IdArticulo), 25);
                         const int i = ModGlobal::BuscaEnVector(articulos, codigo, 0);
                         if (i >= 0) importesArticulos[static_cast<size_t>(i)] += importe(r);
                         else {
                             articulos << codigo;
                             importesArticulos.push_back(importe(r));
                         }
                     }
                 }
                 if (articulos.isEmpty()) sigue = false;
             }},
            {QStringLiteral("cuentas"),
             [&] {
                 if (!sigue) return;
                 QStringList valores;
                 for (const QString& a : articulos) valores << ModGlobal::Apostrofos(a);
                 const QString filtro = ModGlobal::ArmaFiltro(QStringLiteral(" idarticulo "), QStringLiteral("="), valores,
                                                              QStringLiteral(" OR "), QStringLiteral("'"), vb::Variant(false), false);
                 abre(QStringLiteral("select cuentacontableC from v_ma_articulos ") + QStringLiteral("where (") + filtro +
                      QStringLiteral(") and not cuentacontableC is null group by cuentacontableC"));
                 QStringList leidas;
                 for (; hayFila(); rs.MoveNext()) leidas << campo("cuentacontableC");
                 ModGlobal::gDB->CierraRecordset(rs);
                 // Each article's own account, read once.
                 QStringList deArticulo;
                 for (const QString& a : articulos) {
                     abre(QStringLiteral("select cuentacontableC, costo from v_ma_articulos where idarticulo=") + Lit(a));
                     deArticulo << (hayFila() ? campo("cuentacontableC") : QString());
                     ModGlobal::gDB->CierraRecordset(rs);
                 }
                 for (const QString& c : leidas) {
                     vb::Currency suma;
                     for (int i = 0; i < articulos.size(); ++i)
                         if (deArticulo.at(i).compare(c, Qt::CaseInsensitive) == 0) suma += importesArticulos[static_cast<size_t>(i)];
                     cuentas << c;
                     importesCuentas.push_back(suma);
                 }
             }},
            {QStringLiteral("lineas"),
             [&] {
                 if (!sigue) return;
                 vb::Currency total;
                 for (const vb::Currency& c : importesCuentas) total += c;
                 std::vector<Linea> lineas;
                 // A negative total goes on the other side, as a negative account amount does, so
                 // the entry stays balanced.
                 const bool totalNegativo = total < vb::Currency();
                 const vb::Currency cabImporte = totalNegativo ? -total : total;
                 lineas.push_back({cuentaPrimera, cabImporte, totalNegativo ? !EsDebito : EsDebito, secuencia});
                 for (int i = 0; i < cuentas.size(); ++i) {
                     ++secuencia;
                     const vb::Currency imp = importesCuentas[static_cast<size_t>(i)];
                     const bool negativo = imp < vb::Currency();
                     lineas.push_back({cuentas.at(i), negativo ? -imp : imp, negativo ? EsDebito : !EsDebito, secuencia});
                 }
                 ++secuencia;
                 const QString periodo = QString::number(ModGlobal::gPeriodo).remove(QLatin1Char(' '));
                 const QString ahora = vb::CStr(vb::Variant(vb::Now()));
                 const QString caja = vb::Trim(ModGlobal::gCaja);
                 for (const Linea& l : lineas) {
                     if (!(l.importe > vb::Currency())) continue;
                     const QString lado = l.debe ? QStringLiteral("D") : QStringLiteral("H");
                     const auto par = [](const char* c, const QString& v) {
                         ModGlobal::gCamposSQL.push_back({QString::fromLatin1(c), v});
                     };
                     ModGlobal::gCamposSQL.clear();
                     par("Cuenta", Lit(l.cuenta));
                     par("Secuencia", Lit(QString::number(l.secuencia)));
                     par("Mes_Operativo", Lit(QString::number(mes)));
                     par("[Numero Asiento]", Lit(QString::number(numero)));
                     par("Fecha", Lit(fecha));
                     par("FechaSubDiario", Lit(fecha));
                     par("Detalle", Lit(detalle));
                     par("TC", Lit(TC));
                     par("SUCURSAL", Lit(Suc));
                     par("NUMERO", Lit(Nro));
                     par("LETRA", Lit(Letra));
                     par("PERIODO", Lit(periodo));
                     par("Tipo_Reg", Lit(tipoReg));
                     par("[DEBE-HABER]", Lit(lado));
                     par("FechaHora_Grabacion", Lit(ahora));
                     par("USUARIO_LOGEADO", Lit(ModGlobal::gUsuarioLogeado));
                     par("Importe", l.importe.ToString());
                     par("Moneda", QStringLiteral("'   1'"));
                     par("Cotizacion", QStringLiteral("1"));
                     par("CABImporte", cabImporte.ToString());
                     par("CABCuenta", Lit(vb::Trim(cuentaPrimera)));
                     par("CABNombre", Lit(eMotivoStock));
                     par("Unegocio", Es(ModGlobal::gUNegocio, "Null") ? ModGlobal::gUNegocio : Lit(ModGlobal::gUNegocio));
                     par("IdCajas", caja.isEmpty() ? QStringLiteral("NULL") : Lit(util.Rellena(caja, 4)));
                     if (TipoMov == 99) {
                         par("TC_ORIGEN", Lit(util.Rellena(vb::Trim(tcOrigen), 4)));
                         par("CPTE_ORIGEN", Lit(cpteOrigen));
                     }
                     QString sentencia;
                     bool actualiza = false;
                     const QString clave = QStringLiteral(" WHERE TC = '") + ModGlobal::Apostrofos(util.Rellena(TC, 4)) +
                                           QStringLiteral("' AND SUCURSAL = '") + ModGlobal::Apostrofos(Suc) +
                                           QStringLiteral("' AND NUMERO = '") + ModGlobal::Apostrofos(Nro) +
                                           QStringLiteral("' AND LETRA = '") + ModGlobal::Apostrofos(Letra) +
                                           QStringLiteral("' AND CUENTA = '") + ModGlobal::Apostrofos(l.cuenta) +
                                           QStringLiteral("' AND [DEBE-HABER] = '") + lado + "'";
                     if (SoloRegistro > 0) {
                         abre(QStringLiteral("SELECT * FROM MV_ASIENTOS  with(nolock) ") + clave);
                         actualiza = hayFila();
                         ModGlobal::gDB->CierraRecordset(rs);
                     }
                     if (actualiza) {
                         ModGlobal::gCamposSQL.clear();
                         sentencia = QStringLiteral("UPDATE MV_ASIENTOS SET IMPORTE = IMPORTE + ") + l.importe.ToString() + clave;
                     } else {
                         sentencia = QStringLiteral("INSERT INTO MV_ASIENTOS ");
                         ModGlobal::ArmaValoresInsert(sentencia, ModGlobal::gCamposSQL, true);
                     }
                     resultado += QStringLiteral("\r\n") + sentencia;
                 }
                 Secuencia = secuencia;
             }},
        },
        [&] { return !sigue; },
        [](const vb::VbError& e, const vb::TrappedStep&) { return ModGlobal::gDB->TratamientoErrores(e); });
    ModGlobal::gDB->CierraRecordset(rs);
    if (completo == vb::TrapResult::Aborted) return QString();
    return resultado;
}

}  // namespace CmnCptesStock
