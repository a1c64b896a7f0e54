// The price class and price list of the header: the class's range and name, the classes a user
// may use, the re-total of a delivery note being invoiced, and the validity dates of a list.
#include "voucher/FrmMvVentas.h"
#include "common/ModGlobal_Servidor.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Cfg.h"
#include "platform/db/Ado.h"
#include "platform/ui/Controls.h"
#include "platform/vb/Conversions.h"

namespace {

// A bound of a list's validity as a day: the column's date, or its text read as a date.
QDate DiaDe(const vb::Variant& valor, const QString& texto) {
    if (!vb::IsNull(valor) && !vb::IsEmpty(valor) && valor.typeId() == QMetaType::QDateTime)
        return valor.toDateTime().date();
    return vb::CDate(vb::Variant(texto)).date();
}

}  // namespace

void FrmMvVentas::ValidaClase(const QString& Campo, QString& Mensaje) {
    const double clase = vb::Val(Campo.trimmed());
    if (clase < 0 || clase > 8) {
        mCampoConError = true;
        Mensaje = QStringLiteral("La Clase de Precio Informada es Incorrecta Debe ser de 1 a 8 o 0 para el costo");
    }
    const QString tc = FNTC().trimmed();
    if (MismoTexto(lblTC->Caption().trimmed(), "RM") && (MismoTexto(tc, "FC") || MismoTexto(tc, "FP") || MismoTexto(tc, "TKFC"))) {
        int32_t numero = ClasePrecioEntera(clase);
        const ui::TextBox* lista = FrmMvVentas::Campo(QStringLiteral("IdLista"));
        // The pass validates every line again, which clears the window's refusal flag: a class
        // refused here stays refused, with its message.
        const bool rechazada = mCampoConError;
        TotalizarDetalleArticulos(false, numero, UtilTexto().Rellena(lista ? lista->Text() : QString(), 4));
        if (rechazada) mCampoConError = true;
    }
}

bool FrmMvVentas::ValidaClasePRe(const QString& Clase) {
    // No row of the user, or none of its classes listed: every class.
    const QString permitidas = ModGlobal::gDB->DatoUsuario(ModGlobal::gDB->gUsuario, QStringLiteral("clasepusa"));
    if (permitidas.trimmed().isEmpty()) return true;
    // Each piece as stored: "1, 2" holds " 2", which is not "2".
    for (const QString& pieza : permitidas.split(QLatin1Char(',')))
        if (pieza.compare(Clase, Qt::CaseInsensitive) == 0) return true;
    return false;
}

bool FrmMvVentas::ValidaLista(QString& Mensaje, ado::Recordset& LRCSTEMP) {
    const UtilTexto util;
    const QDate hoy = ModGlobal::FechaHoraServidor().date();
    const QString hoyTexto = hoy.toString(QStringLiteral("dd/MM/yyyy"));
    const vb::Variant desdeValor = LRCSTEMP.Fields(QStringLiteral("VIGENCIADESDE")).Value;
    const vb::Variant hastaValor = LRCSTEMP.Fields(QStringLiteral("VIGENCIAHASTA")).Value;
    QString desde = util.TextoCampo(desdeValor);
    QString hasta = util.TextoCampo(hastaValor);
    if (desde.trimmed().isEmpty()) desde = hoyTexto;
    if (hasta.trimmed().isEmpty()) hasta = hoyTexto;
    if (hoy >= DiaDe(desdeValor, desde) && hoy <= DiaDe(hastaValor, hasta)) return true;
    Mensaje = QStringLiteral("La lista de precios ingresada no está bajo los períodos de vigencia.\r\nVigencia Desde: ") +
              desde + QStringLiteral("\r\n VigenciaHasta: ") + hasta;
    mCampoConError = true;
    return false;
}

void FrmMvVentas::PriceClassRule(const QString& Texto, QString& Mensaje) {
    ValidaClase(Texto, Mensaje);
    if (mCampoConError) return;
    if (Texto != QLatin1String("0")) {
        const DB_Dll::FilaConfiguracion* nombre = ModGlobal::FilaCfg(QStringLiteral("NOM_PCLASE") + Texto);
        if (!nombre) {
            mCampoConError = true;
            Mensaje = QStringLiteral("La clase informada no existe!!!");
            return;
        }
        LblClase->SetCaption(nombre->Valor.trimmed());
    } else {
        LblClase->SetCaption(QStringLiteral("Costo"));
    }
    mCampoConError = false;
    if (!ValidaClasePRe(Texto)) {
        mCampoConError = true;
        Mensaje = QStringLiteral("Usted no esta autorizado para utilizar esta clase de precio");
    }
}
