// The QR row of the print data: the tax agency's QR code of the voucher (drawn by the QR
// component from the thirteen values of the agency's published QR format), the agency picture of the
// program folder and the company logo, in one row of AUX_MV_CPTEQR per voucher. Every value
// starts empty for each voucher: when the code cannot be made, QR_AFIP stays NULL (never the
// image of another voucher), the row is still written and the log says why. The image file is
// removed once the row is saved.
#include "common/FmtNroAS400.h"
#include "common/ModGlobal_Cuit.h"
#include "common/ModGlobal_Globales.h"
#include "common/ModGlobal_Rutas.h"
#include "common/UtilCampoBinario.h"
#include "common/UtilTexto.h"
#include "common/ModGlobal_Objetos.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_Errores.h"
#include "data/ModGlobal_Estacion.h"
#include "data/ModGlobal_SQL.h"
#include "einvoice/ModFacturacionElectronica.h"
#include "platform/vb/Conversions.h"
#include "printing/ComponenteQR.h"
#include "printing/ModGlobal_DatosImpresion_Secciones.h"
#include <QFile>
#include <memory>

namespace datosimpresion {

namespace {

using ModGlobal::LiteralSQL;

const QString kSeccion = QStringLiteral("QR");

QString SinSeparadores(const QString& texto) {
    return UtilTexto().QuitaCaracteres(texto, QStringLiteral("-"), QStringLiteral(" "), QStringLiteral("/"));
}

// The currency as the CAE request sent it (TA_MONEDAS.CODIGO_AFIP; "PES" for the local one, "DOL"
// for another without a code) and its rate: 1 for pesos, else the nineteen digits of the rate
// stored with the voucher (the day's last quotation for a voucher stored without one).
QVariant Cotizacion(const Cpte& c, QString& moneda) {
    QString codigo = c.Moneda.trimmed();
    if (codigo.isEmpty() || codigo == QLatin1String("0")) codigo = QStringLiteral("1");
    moneda = ModGlobal::gDB
                 ->DatosTabla(QStringLiteral("TA_MONEDAS"), UtilTexto().Rellena(codigo, 4), QStringLiteral("CODIGO_AFIP"),
                              QStringLiteral("Codigo"), ado::adBSTR, QString(), true, true)
                 .trimmed();
    if (moneda.isEmpty()) moneda = codigo == QLatin1String("1") ? QStringLiteral("PES") : QStringLiteral("DOL");
    if (moneda == QLatin1String("PES")) return QVariant::fromValue(static_cast<short>(1));
    const vb::Variant guardada = (*c.Rs)[QStringLiteral("Cotizacion")];
    if (!vb::IsNull(guardada) && !vb::IsEmpty(guardada) && vb::CDbl(guardada) > 0)
        return QVariant(FmtNroAS400::FormateaNumero(UtilTexto().TextoCampo(guardada), 13, 6));
    const QString fecha = LiteralSQL(Texto(*c.Rs, QStringLiteral("fecha")));
    ado::Recordset rs;
    const bool hay = Abre(QStringLiteral("SELECT top 1 * FROM TA_COTIZACION WITH(NOLOCK) WHERE "
                                         "DBO.FN_SOLO_FECHA(FECHA_HORA) = ") +
                              fecha +
                              QStringLiteral(" AND ID = (SELECT MAX(ID) AS ELID FROM TA_COTIZACION WHERE "
                                             "DBO.FN_SOLO_FECHA(FECHA_HORA) = ") +
                              fecha + QStringLiteral(" )"),
                          rs);
    if (!hay) return QVariant::fromValue(static_cast<short>(1));
    const vb::Variant tasa = rs[QStringLiteral("MONEDA") + codigo];
    ModGlobal::gDB->CierraRecordset(rs);
    if (vb::IsNull(tasa) || vb::IsEmpty(tasa))
        throw vb::VbError(vb::ErrInvalidNull, QStringLiteral("La cotización de la moneda ") + codigo + QStringLiteral(" es nula"));
    return QVariant(FmtNroAS400::FormateaNumero(UtilTexto().TextoCampo(tasa), 13, 6));
}

// The receiver as the CAE request sent it: the document's digits under the agency's document
// type, or 99 and 0 when the voucher has no document number.
std::pair<int16_t, QString> Receptor(ado::Recordset& rs) {
    const QString digitos = ModGlobal::DigitosDe(Texto(rs, QStringLiteral("documentonumero")));
    if (digitos.isEmpty() || digitos.toLongLong() == 0) return {99, QStringLiteral("0")};
    return {ModFacturacionElectronica::ObtieneTipoDocAFIP(Texto(rs, QStringLiteral("documentotipo"))),
            QString::number(digitos.toLongLong())};
}

// The thirteen values of the voucher, in the order and of the kinds of the agency's QR format.
QVariantList Valores(const Cpte& c) {
    ado::Recordset& rs = *c.Rs;
    QString moneda;
    const QVariant cotizacion = Cotizacion(c, moneda);
    const auto [docTipo, docNro] = Receptor(rs);
    return {
        QVariant::fromValue(static_cast<short>(1)),
        QVariant(vb::CDate(rs[QStringLiteral("fecha")]).toString(QStringLiteral("yyyy-MM-dd"))),
        QVariant(SinSeparadores(ModGlobal::Cfg(QStringLiteral("CUIT")))),
        QVariant(static_cast<int>(vb::CLng(vb::Variant(c.Sucursal)))),
        QVariant(static_cast<int>(ModFacturacionElectronica::ObtieneTipoCpteAFIP(c.TC, c.Letra, c.EsFCE))),
        QVariant(static_cast<int>(vb::CLng(vb::Variant(c.Numero)))),
        QVariant(FmtNroAS400::FormateaNumero(Texto(rs, QStringLiteral("Importe")), 13, 2)),
        QVariant(moneda),
        cotizacion,
        QVariant::fromValue(docTipo),
        QVariant(docNro),
        QVariant(QStringLiteral("E")),
        QVariant(c.CAE),
    };
}

}  // namespace

void FilaQR(const Cpte& c) {
    std::unique_ptr<printing::ComponenteQR> componente;
    QString archivoQR, logo;
    QVariantList valores;
    bool hayImagen = false;
    ado::Recordset rs;
    const QString afip = UtilTexto().TerminaCarpeta(errorlog::CarpetaPrograma()) + QStringLiteral("AFIP.PNG");
    const UtilCampoBinario binario;
    CorreSeccion(
        kSeccion,
        {
            {QStringLiteral("componente"),
             [&] {
                 componente = printing::CreaComponenteQR();
                 archivoQR = componente->crearArchivo();
             }},
            {QStringLiteral("valores"), [&] { valores = Valores(c); }},
            {QStringLiteral("imagen"),
             [&] {
                 if (!componente || valores.isEmpty()) return;
                 componente->GenerarImagen(valores);
                 hayImagen = !archivoQR.isEmpty();
             }},
            {QStringLiteral("logo"),
             [&] {
                 logo = ModGlobal::RutaCompleta(ModGlobal::Cfg(QStringLiteral("RutaImagenes"))) +
                        QStringLiteral("logo.jpg");
                 if (!ModGlobal::PuedeAbrirArchivo(logo)) logo.clear();
             }},
            {QStringLiteral("borrado"),
             [&] {
                 Ejecuta(kSeccion, QStringLiteral("DELETE FROM AUX_MV_CPTEQR WHERE TC = ") + LiteralSQL(c.TC) +
                                       QStringLiteral(" AND IDCOMPROBANTE = ") + LiteralSQL(c.IdComprobante()));
             }},
            {QStringLiteral("fila"),
             [&] {
                 QString sql = QStringLiteral("SELECT TOP 0 * FROM AUX_MV_CPTEQR");
                 ModGlobal::gDB->AbrirRecordset(sql, rs, nullptr, ado::adOpenDynamic, ado::adLockOptimistic);
                 rs.AddNew();
                 rs.SetValue(QStringLiteral("Usuario"), ModGlobal::gPcUsuario);
                 rs.SetValue(QStringLiteral("TC"), c.TC);
                 rs.SetValue(QStringLiteral("IdComprobante"), c.IdComprobante());
                 rs.SetValue(QStringLiteral("muestra_logo"), c.ModoLogo);
             }},
            {QStringLiteral("QR_AFIP"),
             [&] {
                 if (hayImagen) binario.CargaArchivo(rs, QStringLiteral("QR_AFIP"), archivoQR);
             }},
            {QStringLiteral("IMG_AFIP"), [&] { binario.CargaImagen(rs, QStringLiteral("IMG_AFIP"), afip); }},
            {QStringLiteral("LOGO_EMPRESA"),
             [&] {
                 if (logo.isEmpty()) {
                     rs.SetValue(QStringLiteral("muestra_logo"), QStringLiteral("NO"));
                     return;
                 }
                 rs.SetValue(QStringLiteral("muestra_logo"), c.ModoLogo);
                 if (c.ModoLogo.trimmed().compare(QLatin1String("NO"), Qt::CaseInsensitive) != 0)
                     binario.CargaImagen(rs, QStringLiteral("LOGO_EMPRESA"), logo);
             }},
            {QStringLiteral("grabacion"), [&] { rs.Update(); }},
        });
    ModGlobal::gDB->CierraRecordset(rs);
    if (!archivoQR.isEmpty()) QFile::remove(archivoQR);
}

}  // namespace datosimpresion
