// What follows a committed save: the booklet moves on, an order is replayed on the point-of-sale
// server, the action log is closed, the fiscal printer issues the voucher (adjusting the stored
// amounts to its own or, when it fails, annulling the voucher in one transaction), the stock
// control mark, the send to the central server, coupons, a quote's amounts, and the clean-up that
// prints the voucher and its receipt. Every step runs outside the voucher's transaction and none
// of them undoes the stored sale; only the annulment makes the save count as not stored.
// Also the statements of the save that finish the applied voucher or review a transport
// delivery's stock, and the hand-over of a saved voucher to the e-mail step.
#include <array>
#include "platform/vb/Strings.h"
#include "voucher/grabacion/GrabacionCpte.h"
#include "voucher/pantalla/FrmMvVentas_Estado.h"
#include "data/ModGlobal_Errores.h"
#include "voucher/grabacion/CpteAGrabar.h"
#include "accounting/ast.h"
#include "common/ModGlobal_Acciones.h"
#include "common/ModGlobal_AnulaNC.h"
#include "common/ModGlobal_Globales.h"
#include "common/ModGlobal_Servidor.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_SQL.h"
#include "data/ModGlobal_Scripts.h"
#include "einvoice/ModFacturacionElectronica.h"
#include "voucher/ServiciosVentana.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Conversions.h"
#include "voucherdata/clsTotales.h"
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <cmath>
#include <utility>

using voucher::EsTipo;
using voucher::GrabacionCpte;
using voucher::MismoTipo;

namespace {
const QString kRutinaPostGrabar = QStringLiteral("ACTUALIZAR DATOS");
const QString kAjustar = QStringLiteral("AJUSTARIMPORTES");

QString Q(const QString& valor) { return ModGlobal::Apostrofos(valor); }
QString CodigoCuatro(const QString& codigo) { return UtilTexto().Rellena(codigo.trimmed(), 4); }

// The type the entry rows of a voucher type carry (the accounting equivalent), filled to four.
QString TipoContable(const QString& TC) { return CodigoCuatro(ast::ObtieneTCEquivalente(TC.trimmed())); }

// The key parts of a 13-character voucher key as the entry rows address them.
QString ClaveAsiento(const QString& tipo, const QString& clave) {
    return QStringLiteral(" WHERE TC = '") + Q(tipo) + QStringLiteral("' AND SUCURSAL = '") + Q(clave.mid(0, 4)) +
           QStringLiteral("' AND NUMERO = '") + Q(clave.mid(4, 8)) + QStringLiteral("' AND LETRA = '") +
           Q(clave.mid(12, 1)) + QStringLiteral("' ");
}

// The entry's amount columns at zero with the annulment's name and detail texts.
QString AsientoEnCero(const QString& nombre, const QString& detalle) {
    return QStringLiteral(
               "UPDATE MV_ASIENTOS SET Importe = 0, CABIMPORTE = 0, LIVA_ImpNetoGrav = 0, LIVA_ImpNetoNGrav = 0, "
               "LIVA_EXENTO = 0, LIVA_ImpIVA = 0, LIVA_ImpIVARec = 0, LIVA_ImpIVA2 = 0, LIVA_ImpIVA3 = 0, "
               "LIVA_ImpIVA4 = 0, LIVA_Ret_Perc = 0, LIVA_Ret_IBtos = 0, LIVA_Ret_Ganancias = 0, LIVA_TOTAL = 0, "
               "CabNombre = '") +
           Q(nombre.trimmed()) + QStringLiteral("', DETALLE = '") + Q(detalle.trimmed()) + QStringLiteral("'");
}

// "Anulado ** " and the customer's name, 50 characters at most.
QString NombreAnulado(const QString& nombre) {
    QString texto = QStringLiteral("Anulado ** ") + nombre.trimmed();
    if (texto.trimmed().size() > 50) texto = texto.left(50);
    return texto;
}

// Two characters of code 255, "Anulado ** Importe (" and the amount.
QString DetalleAnulado(const vb::Currency& importe) {
    return QString(2, QChar(0xFF)) + QStringLiteral("Anulado ") + QStringLiteral("** Importe (") + vb::CStr(importe) +
           QStringLiteral(") ** ");
}

// The after-commit error answer: the shared error dialog; retry and ignore as asked, anything
// else ends the steps (the voucher stays stored).
int RespuestaError(const vb::VbError& e, const vb::TrappedStep&) {
    const int r = ModGlobal::gDB->TratamientoErrores(e, 23, kRutinaPostGrabar);
    if (r == vb::TrapRetry || r == vb::TrapIgnore) return r;
    return vb::TrapAbort;
}

// The mouse pointer as an hourglass while the fiscal printer works.
struct RelojArena {
    RelojArena() {
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~RelojArena() {
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) QGuiApplication::restoreOverrideCursor();
    }
    RelojArena(const RelojArena&) = delete;
    RelojArena& operator=(const RelojArena&) = delete;
};

// A voucher or receipt printed from the print table on the destination its type and letter have.
void ImprimeDesdeTabla(voucher::VentanaGrabacion& v, const QString& TC, const QString& IdComprobante,
                       QStringList& Orden, QStringList& Formulas) {
    QString seleccion;
    int16_t destino = -1;   // the configured destination of the type and letter
    bool esContable = false;
    v.Servicios().ImprimirComprobante(TC, IdComprobante, QStringLiteral("0"), QString(), Orden, seleccion, Formulas,
                                      destino, false, QString(), QString(), esContable, false);
}

// Every failure of a print is passed over: the stored voucher does not depend on its print.
void CorrePasosImpresion(const std::vector<vb::TrappedStep>& pasos) {
    vb::RunTrapped(pasos, [] { return false; }, [](const vb::VbError&, const vb::TrappedStep&) {
        return static_cast<int>(vb::TrapIgnore);
    });
}
}  // namespace

// ---- the steps after the commit ----

void voucher::GrabacionCpte::PasosTrasGrabacion(const voucher::CpteAGrabar& cpte) {
    // The action log's closing writes in a transaction of its own, apart from the voucher's
    // (already committed with its booklet, so that its failure never undoes it): the closing goes
    // with the commit, one exchange and one commit. A step between them that writes on its own
    // commits first.
    bool propia = false;
    const auto confirmaPropia = [&] {
        if (!std::exchange(propia, false)) return;
        ModGlobal::ConfirmaTransaccionesAbiertas();
    };
    const std::vector<vb::TrappedStep> pasos = {
        {"talonario",
         [&] {
             if (!propia && ModGlobal::HayAccionAbierta() && ModGlobal::gDB->gCnn.State() == ado::adStateOpen) {
                 QString begin = QStringLiteral("BEGIN TRANSACTION");
                 ModGlobal::gDB->EjecutaConsultaSQL(begin);
                 propia = true;
             }
         }},
        {"servidorTPV",
         [&] {
             if (!MismoTipo(Ventana().FNTC(), QStringLiteral("NP"))) return;
             confirmaPropia();
             QString lote = Batch;
             Ventana().GrabaEnServerRemoto(lote);
         }},
        {"aplicacionesNC",
         [&] {
             if (Estado().mCampoConError || !EsTipo(TC, {"NC", "NCFP"}) || !Estado().mViaje.trimmed().isEmpty()) return;
             confirmaPropia();   // its own transaction, whose rollback would take these writes along
             QString apTc = AP_TC, apClave = AP_SucNroLetra, clave = SucNroLetra, tipo = TC;
             vb::Currency total = Estado().mTotales->mTotal;
             ModGlobal::AnulaAplicacionesNC(apTc, apClave, total, clave, tipo);
         }},
        {"accion",
         [&] {
             if (!propia) {
                 QString texto = vb::CStr(Estado().mTotales->mTotal);
                 ModGlobal::RegistraAccionComprobante(Estado().mTC, Estado().mSucNroLetra, texto, true, false);
                 return;
             }
             // What a failure leaves open the next step commits.
             QString lote = ModGlobal::SentenciaCierreAccion() + vb::vbCr + QStringLiteral("COMMIT TRANSACTION");
             ModGlobal::gDB->EjecutaConsultaSQL(lote);
         }},
        {"transacciones",
         [&] {
             TransaccionAbierta = false;
             propia = false;
             ModGlobal::ConfirmaTransaccionesAbiertas();
         }},
        {"fiscal",
         [&] {
             if (Estado().mCampoConError) return;
             // The voucher's own key again: the collection step left the receipt's in g.
             SucursalCpte = cpte.Caja(QStringLiteral("SUCURSAL")).trimmed();
             NumeroCpte = cpte.Caja(QStringLiteral("NUMERO")).trimmed();
             LetraCpte = cpte.Caja(QStringLiteral("LETRA")).trimmed();
             SucNroLetra = SucursalCpte + NumeroCpte + LetraCpte;
             if (Estado().mCpteFiscal && !ModFacturacionElectronica::gEsElectronica) EmiteCpteFiscal(cpte);
         }},
        {"stockControlado",
         [&] {
             const QString clave = Estado().mCertificadoAvance.trimmed();
             if (clave.isEmpty()) return;
             QString sql = QStringLiteral("UPDATE V_MV_STOCK SET CONTROLADOPOR = '") + Q(clave) +
                           QStringLiteral("' WHERE TC = '") + Q(Estado().mCertificadoAvance.mid(0, 2)) +
                           QStringLiteral("' AND IDCOMPROBANTE = '") + Q(Estado().mCertificadoAvance.mid(2, 13)) +
                           QStringLiteral("' AND IDCOMPLEMENTO = ") +
                           QString::number(vb::CLng(vb::Variant(Estado().mCertificadoAvance.right(4).trimmed())));
             ModGlobal::gDB->EjecutaConsultaSQL(sql);
             ado::Errors& errores = ModGlobal::gDB->gCnn.ErrorsList();
             if (errores.Count() > 0)
                 ui::MsgBox(errorlog::DescripcionParaOperador(errores.Item(0)), ui::vbOKOnly, QString());
         }},
        {"envioRemoto", [&] { verificarEnvioRemoto(Ventana().FNTC(), SucNroLetra); }},
        {"cupones",
         [&] {
             if (Estado().mCampoConError || !EsTipo(TC, {"FC", "TK", "FP", "TKFC"})) return;
             Ventana().Servicios().ImprimeCuponesPuntos(TC, SucNroLetra);
         }},
        {"presupuesto",
         [&] {
             if (!EsTipo(TC, {"PR"})) return;
             if (ModGlobal::Cfg(QStringLiteral("usaCertificadoAvance")).trimmed().compare(QStringLiteral("SI"),
                                                                                          Qt::CaseInsensitive) != 0)
                 return;
             Ventana().Servicios().ActualizaImportesMaterialesMO(TC, SucNroLetra, false);
         }},
    };
    // An abort in the error dialog ends these steps without the clean-up's printing; the voucher
    // is stored all the same, so the outcome stays "stored".
    if (vb::RunTrapped(pasos, [] { return false; }, RespuestaError) == vb::TrapResult::Aborted) {
        confirmaPropia();
        return;
    }
    LimpiezaGrabacion(cpte);
}

bool voucher::GrabacionCpte::BloqueaPedidoPoliticas(bool MostrarMensaje, QString& Texto) {
    const voucher::CpteAGrabar cpte = Ventana().LeeCpteAGrabar();
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT Bloqueada, Observaciones FROM V_MV_CPTE WHERE TC = 'NP  ' AND IdComprobante = '") +
                Q(cpte.SucNroLetra()) + QStringLiteral("' AND Cuenta = '") + Q(cpte.Caja(QStringLiteral("CUENTA")).trimmed()) +
                QStringLiteral("'"),
            ModGlobal::gDB->gCnn);
    const auto valor = [&rs](const char* columna) { return rs.Fields(QLatin1String(columna)).Value; };
    const bool bloqueada = !rs.EOF_() && !vb::IsNull(valor("Bloqueada")) && vb::CBool(valor("Bloqueada"));
    if (bloqueada) Texto = vb::IsNull(valor("Observaciones")) ? QString() : vb::CStr(valor("Observaciones"));
    rs.Close();
    if (bloqueada && MostrarMensaje)
        ui::MsgBox(QStringLiteral("El comprobante ha sido bloqueado porque no cumple las condiciones.") + vb::vbCrLf +
                       QStringLiteral("Debe esperar su autorización.") + vb::vbCrLf + Texto,
                   ui::vbInformation, QStringLiteral("Aviso al Usuario"));
    return bloqueada;
}

void voucher::GrabacionCpte::LimpiezaGrabacion(const voucher::CpteAGrabar& cpte) {
    const std::vector<vb::TrappedStep> pasos = {
        {"libera", [&] {
             ModGlobal::gCamposSQL.clear();
             ListaDeSentencias = QStringList{QString()};
             Batch.clear();
         }},
        {"transacciones", [] { ModGlobal::ConfirmaTransaccionesAbiertas(); }},
        {"impresion", [&] {
             // An electronic voucher is printed with its CAE, and its receipt after it, by the
             // save command's follow-ups.
             if (Estado().mCampoConError || ModFacturacionElectronica::gEsElectronica) return;
             const auto [clave, tipo] = ClaveRecibo();
             ImprimirCpte(cpte, SucNroLetra, clave.mid(0, 4), clave.mid(4, 8), clave.mid(12, 1), tipo);
         }},
        {"complemento", [this] { Estado().mIdComplementoOrigen.clear(); }},
    };
    vb::RunTrapped(pasos, [] { return false; }, RespuestaError);
}

// ---- the fiscal printer ----

vb::Currency voucher::GrabacionCpte::fnImpDtoConIVA() {
    clsTotales& t = Estado().mTotales.Get();
    return t.mRepuestosSinIVA + t.mServiciosSinIVA + t.mOtrosSinIVA + t.mImporteIVAInsumos + t.mImporteIVAOtros +
           t.mImpuestoInterno - t.mImpuestoITC + t.mPercepcionIVA + t.mPercepcionIBrutos - t.mTotal;
}

void voucher::GrabacionCpte::EmiteCpteFiscal(const voucher::CpteAGrabar& cpte) {
    const QString tipo = TC;
    const QString letra = LetraCpte;
    vb::Currency descuento;
    QString aplicada;
    QString accion;
    {
        RelojArena reloj;
        descuento = Estado().mTotales->mImporteDescuento;
        if ((EsTipo(tipo, {"TK", "TKFC", "FC", "NC", "ND"}) || MismoTipo(letra, QStringLiteral("B"))) &&
            descuento > vb::Currency() && !MismoTipo(letra, QStringLiteral("A")))
            descuento = fnImpDtoConIVA();
        aplicada = AP_SucNroLetra;
        if (EsTipo(tipo, {"NC", "NCFP"}) && aplicada.isEmpty())
            aplicada =
                ui::Op().InputBox(QStringLiteral("INGRESE EL NRO FACTURA APLICADA:"), QStringLiteral("ATENCION"));
        Estado().mCampoConError = false;
        Ventana().PoneMensajeEstado(QStringLiteral("Imprimiendo en fiscal..."));
        const auto importes = [this] {
            const clsTotales& t = *Estado().mTotales;
            return std::array<vb::Currency, 6>{t.mTotal, t.mNetoGravado, t.mNetoNoGravado, t.mImporteIVA, t.mImporteIVARec,
                                               t.mImporteIVA2};
        };
        const std::array<vb::Currency, 6> antes = importes();
        bool cancelar = false;
        Rt_PrnFiscal::PedidoImpresion pedido{Estado().mCampoConError,
                                             tipo,
                                             SucNroLetra.mid(0, 4),
                                             SucNroLetra.mid(4, 8),
                                             SucNroLetra.mid(12, 1),
                                             QStringLiteral("0"),
                                             Estado().mTotales.Get(),
                                             cancelar,
                                             3,
                                             QStringList(6, QString()),
                                             TotalEfectivo,
                                             TotalCheques,
                                             TotalTarjetas,
                                             descuento,
                                             accion,
                                             aplicada,
                                             DescripcionTarjeta,
                                             QStringLiteral("Efectivo ")};
        Ventana().Servicios().ImprimeCpteFiscal(pedido);
        Ventana().PoneMensajeEstado(QStringLiteral("Actualizando Servidor.."));
        ReconstruyeAsiento = false;
        if (accion.compare(kAjustar, Qt::CaseInsensitive) == 0 && !Estado().mCampoConError) {
            // The rebuilt entry books its sales from the lines and its total from the printer: the
            // printer's own rounding goes to the rounding account.
            const std::array<vb::Currency, 6> despues = importes();
            MargenAjusteFiscal = vb::Currency();
            for (size_t i = 0; i < antes.size(); ++i) {
                const vb::Currency d = despues[i] - antes[i];
                MargenAjusteFiscal = MargenAjusteFiscal + (d < vb::Currency() ? -d : d);
            }
            AjustaImportesFiscales(cpte, antes[0]);
            MargenAjusteFiscal = vb::Currency();
        }
    }
    if (Estado().mCampoConError) AnulaPorErrorFiscal(cpte);
}

void voucher::GrabacionCpte::AjustaImportesFiscales(const voucher::CpteAGrabar& cpte, const vb::Currency& TotalAntes) {
    ReconstruyeAsiento = true;
    ListaDeSentencias = QStringList{QString()};
    TotalDebe = vb::Currency();
    TotalHaber = vb::Currency();
    // The rows of the stored entry carry the type's accounting equivalent: those are removed.
    ListaDeSentencias.append(QString());
    ModGlobal::AgregaSentencia(ListaDeSentencias,
                               QStringLiteral("DELETE MV_ASIENTOS") + ClaveAsiento(TipoContable(TC), SucNroLetra));
    // The entry is built again as the save built it, from the printer's totals.
    const QString tipoGrabado = TC;
    TC = CodigoCuatro(tipoGrabado);
    // The rebuilt entry takes its number as the save's did, in front of its rows.
    NumerosTomados.clear();
    const bool armado = ReconstruyeAsientoVenta(cpte);
    TC = tipoGrabado;
    ReconstruyeAsiento = false;
    if (!armado) {
        // Refused: the stored voucher keeps its previous entry and the save goes on (stored).
        if (!Mensaje.trimmed().isEmpty()) ui::MsgBox(Mensaje, ui::vbCritical, QStringLiteral("Atención!!!"));
        return;
    }
    ListaDeSentencias.insert(1, SentenciasNumerosTomados());
    if (Estado().mTotales->mTienePagos && !TCRecibo.trimmed().isEmpty()) {
        const vb::Currency diferencia = Estado().mTotales->mTotal - TotalAntes;
        const QString tipoRecibo = TipoContable(TCRecibo);
        const QString cuenta = cpte.Caja(QStringLiteral("CUENTA")).trimmed();
        const QString importe = ModGlobal::gDB->SQLValue(QVariant::fromValue(diferencia), QStringLiteral("@"));
        const QString donde = QStringLiteral(" WHERE TC = '") + Q(tipoRecibo) + QStringLiteral("' AND SUCURSAL = '") +
                              Q(IdComprobanteRecibo.mid(0, 4)) + QStringLiteral("' AND NUMERO = '") +
                              Q(IdComprobanteRecibo.mid(4, 8)) + QStringLiteral("' AND LETRA = '") +
                              Q(IdComprobanteRecibo.mid(12, 1)) + QStringLiteral("' AND CUENTA = '") + Q(cuenta) +
                              QStringLiteral("'");
        ListaDeSentencias.append(QString());
        ModGlobal::AgregaSentencia(ListaDeSentencias,
                                   QStringLiteral("UPDATE MV_ASIENTOS SET IMPORTE = importe + ") + importe + donde);
        QString redondeo = ModGlobal::Cfg(QStringLiteral("CompraCuentaRedondeo")).trimmed();
        if (redondeo.isEmpty()) redondeo = ModGlobal::Cfg(QStringLiteral("CuentaDesCuentosOtorgados")).trimmed();
        AgregaRedondeoRecibo(cpte, redondeo, diferencia);
        // The receipt's applications to the voucher keep the receipt's own type.
        const QString dondeAplicacion = QString(donde).replace(QStringLiteral("TC = '") + Q(tipoRecibo),
                                                                QStringLiteral("TC = '") + Q(CodigoCuatro(TCRecibo)));
        ListaDeSentencias.append(QString());
        ModGlobal::AgregaSentencia(ListaDeSentencias, QStringLiteral("UPDATE MV_APLICACION SET IMPORTE = importe + ") +
                                                            importe + dondeAplicacion);
    }
    bool fallo = false;
    int32_t nativo = 0;
    QString script, texto;
    ModGlobal::GActualizarDatoScript(ListaDeSentencias, fallo, nativo, false, false, script, texto, true);
}

void voucher::GrabacionCpte::AnulaComprobante(const voucher::CpteAGrabar& cpte, const QString& TC,
                                              const QString& IdComprobante, QStringList& ListaDeSentencias) {
    const QString tipo = CodigoCuatro(TC);
    const QString suc = IdComprobante.mid(0, 4), nro = IdComprobante.mid(4, 8), letra = IdComprobante.mid(12, 1);
    const QString nombre = NombreAnulado(cpte.Caja(QStringLiteral("Nombre")));
    const QString detalle = DetalleAnulado(Estado().mTotales->mTotal);
    const auto agrega = [&](const QString& sql) { ModGlobal::AgregaSentencia(ListaDeSentencias, sql); };
    agrega(QStringLiteral("UPDATE V_MV_CPTE SET ANULADA = 1 ") + QStringLiteral(" WHERE TC = '") + Q(tipo) +
           QStringLiteral("' AND IDCOMPROBANTE = '") + Q(IdComprobante) + QStringLiteral("'"));
    // The entry rows carry the type's accounting equivalent.
    agrega(AsientoEnCero(nombre, detalle) + ClaveAsiento(TipoContable(TC), IdComprobante));
    // The cost of the goods the voucher took out of stock goes with it: its stock movements are
    // annulled below, so no cost of them stays booked.
    agrega(AsientoEnCero(nombre, detalle) + QStringLiteral(" WHERE TC = 'CMV' AND TC_ORIGEN = '") + Q(tipo) +
           QStringLiteral("' AND CPTE_ORIGEN = '") + Q(IdComprobante) + QStringLiteral("'"));
    agrega(QStringLiteral("DELETE MV_APLICACION") + ClaveAsiento(tipo, IdComprobante));
    agrega(QStringLiteral("DELETE MV_APLICACION WHERE TCO_ORIGEN = '") + Q(tipo) +
           QStringLiteral("' AND SUCURSAL_ORIGEN = '") + Q(suc) + QStringLiteral("' AND NUMERO_ORIGEN = '") + Q(nro) +
           QStringLiteral("' AND LETRA_ORIGEN = '") + Q(letra) + QStringLiteral("' "));
    agrega(QStringLiteral("UPDATE V_MV_STOCK SET ANULADO = 1 WHERE TC = '") + Q(tipo) +
           QStringLiteral("' AND IDCOMPROBANTE = '") + Q(IdComprobante) + QStringLiteral("'"));
    // The inputs its articles discharged as a stock voucher of their own are annulled with it.
    agrega(QStringLiteral("UPDATE V_MV_STOCK SET ANULADO = 1 WHERE TC = 'PE' AND Tc_Origen = '") + Q(tipo) +
           QStringLiteral("' AND IdComprobante_Origen = '") + Q(IdComprobante) + QStringLiteral("'"));
    agrega(QStringLiteral("UPDATE V_MV_CPTE SET ANULADA = 1 WHERE TC = 'PE' AND TCOrigen = '") + Q(tipo) +
           QStringLiteral("' AND ComprobanteOrigen = '") + Q(IdComprobante) + QStringLiteral("'"));
    if (MismoTipo(TC, QStringLiteral("NC")))
        agrega(QStringLiteral("UPDATE V_MV_BONOS_DETALLE SET IDNC=NULL WHERE IDNC = '") + Q(IdComprobante) +
               QStringLiteral("'") + vb::vbCr);
    if (MismoTipo(TC, QStringLiteral("FC")))
        agrega(QStringLiteral("UPDATE V_MV_MUTUALES SET FACTURA=NULL WHERE FACTURA= '") + Q(IdComprobante) +
               QStringLiteral("'") + vb::vbCr);
    if (MismoTipo(TC, QStringLiteral("ND")) && MismoTipo(cpte.TipoAplicado, QStringLiteral("NCPE"))) {
        const QString apSuc = cpte.Caja(QStringLiteral("AP_Sucursal")), apNro = cpte.Caja(QStringLiteral("AP_Numero")),
                      apLetra = cpte.Caja(QStringLiteral("AP_Letra"));
        agrega(QStringLiteral("UPDATE MV_ASIENTOS SET CONCILIADO = 0 WHERE TC = 'NCPE' AND SUCURSAL = '") + Q(apSuc) +
               QStringLiteral("' AND NUMERO = '") + Q(apNro) + QStringLiteral("' AND LETRA = '") + Q(apLetra) +
               QStringLiteral("'") + vb::vbCr);
        agrega(QStringLiteral("DELETE MV_ASIENTOS WHERE TC_ORIGEN = 'NCPE' AND CPTE_ORIGEN = '") +
               Q(apSuc + apNro + apLetra) + QStringLiteral("'"));
    }
}

void voucher::GrabacionCpte::AnulaPorErrorFiscal(const voucher::CpteAGrabar& cpte) {
    ModGlobal::RegistraAltaBajaModif(TC, SucNroLetra, QStringLiteral("0"), false, false, true,
                                     QStringLiteral("Error Fiscal"));
    QStringList lista{QString()};
    AnulaComprobante(cpte, TC, SucNroLetra, lista);
    if (Estado().mTotales->mTienePagos && !TCRecibo.trimmed().isEmpty()) {
        const QString recibo = TCRecibo.trimmed();
        ModGlobal::RegistraAltaBajaModif(recibo, IdComprobanteRecibo, QStringLiteral("0"), false, false, true,
                                         QStringLiteral("Error Fiscal"));
        QString proceso = QStringLiteral("Tambien Pago Anulacion por Error Fiscal");
        ModGlobal::RegistraErrorBD(recibo + QStringLiteral(" ") + IdComprobanteRecibo, proceso, 0, QString());
        const QString detalle = DetalleAnulado(Estado().mTotales->mTotalCobrado);
        const QString nombre = NombreAnulado(cpte.Caja(QStringLiteral("NOMBRE")));
        // The receipt is annulled with its entry: a receipt of no voucher must not stand as paid.
        ModGlobal::AgregaSentencia(lista, QStringLiteral("UPDATE V_MV_CPTE SET ANULADA = 1  WHERE TC = '") +
                                              Q(CodigoCuatro(recibo)) + QStringLiteral("' AND IDCOMPROBANTE = '") +
                                              Q(IdComprobanteRecibo) + QStringLiteral("'"));
        ModGlobal::AgregaSentencia(lista, AsientoEnCero(nombre, detalle) +
                                              ClaveAsiento(TipoContable(recibo), IdComprobanteRecibo));
    }
    const QString apTc = AP_TC.trimmed();
    if (!apTc.isEmpty() && apTc != QStringLiteral("...") && !AP_SucNroLetra.isEmpty())
        ModGlobal::AgregaSentencia(lista, QStringLiteral("UPDATE V_MV_CPTE SET FINALIZADA = 0 WHERE TC = '") +
                                              Q(CodigoCuatro(apTc)) + QStringLiteral("' AND IDCOMPROBANTE = '") +
                                              Q(AP_SucNroLetra) + QStringLiteral("' "));
    // One transaction: the voucher is annulled whole or stays stored whole.
    bool fallo = false;
    int32_t nativo = 0;
    QString script, texto;
    ModGlobal::GActualizarDatoScript(lista, fallo, nativo, false, false, script, texto, true);
    const QString encabezado =
        QStringLiteral("El sistema ha detectado un error en la impresión del Comprobante") + vb::vbCrLf + vb::vbCrLf;
    ui::MsgBox(fallo ? encabezado + QStringLiteral("No se pudo anular el comprobante: avise al administrador.")
                     : encabezado + QStringLiteral("El comprobante ha sido cancelado") + vb::vbCrLf + vb::vbCrLf,
               ui::vbInformation | ui::vbOKOnly, QStringLiteral("AVISO AL OPERADOR"));
    Estado().mCampoConError = true;
}

// ---- printing ----

void voucher::GrabacionCpte::ImprimirCpte(const voucher::CpteAGrabar& cpte, const QString& SucNroLetra,
                                          const QString& AstSuc, const QString& AstNro, const QString& AstLetra,
                                          const QString& TCRecibo) {
    QStringList lista1{QString()};
    QStringList lista2{QString()};
    const UtilTexto util;
    const auto estado = [this](const QString& texto) { Ventana().PoneDetalleEstado(texto); };
    std::vector<vb::TrappedStep> pasos;
    if (!Estado().mFacturaElectronica) {
        const bool destinoFiscal = cpte.DestinoDefault.left(28).compare(QStringLiteral("Destino: Controlador Fiscal:"),
                                                                          Qt::CaseInsensitive) == 0;
        if (!destinoFiscal && cpte.Impreso) {
            pasos.push_back({"comprobante", [&] {
                                 // Rounded to the nearest whole number; 0 (also empty or not a number) gives 3.
                                 const double valor =
                                     util.TextoADouble(ModGlobal::Cfg(QStringLiteral("LineasSeparacionCapitulos")));
                                 int lineas = static_cast<int>(std::lround(valor));
                                 if (lineas == 0) lineas = 3;
                                 estado(QStringLiteral("Impresion de Comprobante"));
                                 QString tc = Ventana().FNTC();
                                 const QString vacio;
                                 Ventana().Servicios().GeneraAuxiliarComprobantes(
                                     tc, SucNroLetra.mid(0, 4), SucNroLetra.mid(4, 8), SucNroLetra.mid(12, 1),
                                     QStringLiteral("0"), static_cast<int16_t>(lineas), vacio, vacio, vacio, vacio,
                                     vacio, vacio, vacio, false);
                             }});
            pasos.push_back({"imprime", [&] {
                                 ImprimeDesdeTabla(Ventana(), Ventana().FNTC(), SucNroLetra, lista1, lista2);
                                 estado(QStringLiteral("Finalizando Impresion de Comprobante"));
                             }});
        }
    }
    CorrePasosImpresion(pasos);
    ImprimeRecibo(AstSuc, AstNro, AstLetra, TCRecibo);
}

void voucher::GrabacionCpte::ImprimeRecibo(const QString& AstSuc, const QString& AstNro, const QString& AstLetra,
                                           const QString& TCRecibo) {
    QStringList lista1{QString()};
    QStringList lista2{QString()};
    const UtilTexto util;
    const auto estado = [this](const QString& texto) { Ventana().PoneDetalleEstado(texto); };
    std::vector<vb::TrappedStep> pasos;
    bool reciboListo = false;
    if (!Estado().mFacturaElectronica && Estado().mTotales->mImprimirRecibo) {
        pasos.push_back({"recibo", [&] {
                             int copias =
                                 util.ValorEntero(ModGlobal::Cfg(QStringLiteral("CobranzasCopiasPorPagina")));
                             if (copias < 1) copias = 1;
                             int items = util.ValorEntero(ModGlobal::Cfg(QStringLiteral("CobranzasItems")));
                             if (items < 1) items = -1;
                             lista1[0].clear();
                             estado(QStringLiteral("Impresion de Recibo"));
                             reciboListo = Ventana().Servicios().GeneraAuxiliarRecibo(
                                 TCRecibo, AstSuc, AstNro, AstLetra, QString(), lista2, copias, items);
                         }});
        pasos.push_back({"imprimeRecibo", [&] {
                             // Print data the operator abandoned is not printed.
                             if (!reciboListo) return;
                             ImprimeDesdeTabla(Ventana(), TCRecibo, AstSuc + AstNro + AstLetra, lista1, lista2);
                             estado(QStringLiteral("Finalizando Impresion de Recibo"));
                         }});
    }
    CorrePasosImpresion(pasos);
    estado(QString());
}

void voucher::GrabacionCpte::ImprimeReciboGrabado() {
    if (Estado().mCampoConError) return;
    const auto [clave, tipo] = ClaveRecibo();
    ImprimeRecibo(clave.mid(0, 4), clave.mid(4, 8), clave.mid(12, 1), tipo);
}

std::pair<QString, QString> voucher::GrabacionCpte::ClaveRecibo() const {
    // A paid voucher's receipt is printed under its own key and type; without payments the
    // voucher's own key stands in the receipt's place.
    const bool conRecibo = Estado().mTotales->mTienePagos && !TCRecibo.trimmed().isEmpty();
    return {conRecibo ? IdComprobanteRecibo : SucursalCpte + NumeroCpte + LetraCpte,
            conRecibo ? TCRecibo.trimmed() : QStringLiteral("CBCT")};
}

// ---- follow-ups ----

void voucher::GrabacionCpte::finalizaCpte(const QString& SucNroLetra, const QString& TC,
                                          QStringList& ListaDeSentencias) {
    ModGlobal::AgregaSentencia(
        ListaDeSentencias,
        QStringLiteral("UPDATE V_MV_CPTE SET V_MV_CPTE.FINALIZADA = 1  WHERE V_MV_CPTE.IDCOMPROBANTE = '") +
            Q(SucNroLetra) + QStringLiteral("' AND V_MV_CPTE.TC = '") + Q(TC.trimmed()) + QStringLiteral("'"));
}

void voucher::GrabacionCpte::actualizaStockTransporte(const QString& SucNroLetra, const QString& TC,
                                                      const QString& IdComplemento, QStringList& ListaDeSentencias) {
    if (SucNroLetra.trimmed().isEmpty()) return;
    const vb::Currency complemento = UtilTexto().TextoACurrency(IdComplemento);
    ListaDeSentencias.append(QString());
    ModGlobal::AgregaSentencia(ListaDeSentencias, QStringLiteral("UPDATE V_MV_STOCK SET REVISADO = 1 WHERE TC = '") +
                                                      Q(TC) + QStringLiteral("' AND IDCOMPROBANTE = '") +
                                                      Q(SucNroLetra) + QStringLiteral("' AND IDCOMPLEMENTO=") +
                                                      complemento.ToString());
}

void voucher::GrabacionCpte::verificarEnvioRemoto(const QString& TC, const QString& IdComprobante) {
    if (!MismoTipo(Ventana().FNTC(), QStringLiteral("NP")) || !Estado().mSoloNotasPedidoCD) return;
    bool fallo = false;
    if (Ventana().Servicios().TransfiereCpteRemoto(TC, IdComprobante, fallo))
        ui::MsgBox(QStringLiteral("Pedido enviado a servidor central."), ui::vbInformation, QStringLiteral("Aviso"));
    else if (fallo)
        ui::MsgBox(QStringLiteral("No se pudo enviar el pedido al servidor central."), ui::vbInformation,
                   QStringLiteral("Aviso"));
}

void voucher::GrabacionCpte::VerificaMail(const voucher::CpteAGrabar& cpte) {
    Ventana().VerificaeMail(cpte.Caja(QStringLiteral("cuenta")), Ventana().FNTC(), cpte.SucNroLetra(), false,
                            cpte.EnviaMail);
}
