// Procedures of the voucher window that the voucher-key, route and applied-voucher sections of
// the validator call: the header of a stored voucher copied into the window; a loader does
// nothing.
#include "voucher/FrmMvVentas.h"
#include "common/ModGlobal_Globales.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Configuracion.h"
#include "data/ModGlobal_Periodos.h"
#include "platform/ui/Controls.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/VbError.h"

void FrmMvVentas::AsignaDatosEncabezadoCpte(ado::Recordset& lrcstemp) {
    const UtilTexto util;
    const auto valor = [&](const char* columna) -> const vb::Variant& {
        return lrcstemp.Fields(QLatin1String(columna)).Value;
    };
    const auto texto = [&](const char* columna) { return util.TextoCampo(valor(columna)); };
    const auto caja = [this](const char* campo) {
        ui::TextBox* t = Campo(QLatin1String(campo));
        if (!t) vb::Raise(91, QStringLiteral("AsignaDatosEncabezadoCpte"));
        return t;
    };
    const auto pon = [&](const char* campo, const char* columna) {
        return [&, campo, columna] { caja(campo)->SetText(texto(columna).trimmed()); };
    };
    // Only what the account's master record left empty.
    const auto completa = [&](const char* campo, const char* columna) {
        return [&, campo, columna] {
            if (caja(campo)->Text().trimmed().isEmpty()) caja(campo)->SetText(texto(columna).trimmed());
        };
    };
    // A blank or null column keeps what the account's validation put in the box: an order stored
    // without the customer's address or price class must not empty them (the save then refuses
    // the address, and a blank class prices at the cost).
    const auto siHay = [&](const char* campo, const char* columna) {
        return [&, campo, columna] {
            const QString t = texto(columna).trimmed();
            if (!t.isEmpty()) caja(campo)->SetText(t);
        };
    };
    // A null column keeps what the account's validation put in the box.
    const auto siNoNulo = [&](const char* campo, const char* columna) {
        return [&, campo, columna] {
            if (!vb::IsNull(valor(columna))) caja(campo)->SetText(texto(columna).trimmed());
        };
    };
    const auto monedas = [this] { return ModGlobal::gUsaMultiplesMonedas && CmbMoneda->Enabled(); };
    const auto descuento = [&](double& destino, const char* columna) {
        return [&, d = &destino, columna] { *d = util.TextoADouble(texto(columna)); };
    };

    // Each assignment is a step of its own: the error routine's retry runs it again, its ignore
    // goes on with the next one.
    vb::RunTrapped(
        {
            pon("CUENTA", "Cuenta"),
            pon("SucursalCuenta", "SucursalCuenta"),
            // The account validated as if the operator left the branch box: its master data fill
            // the header, and what was stored with the voucher then takes their place.
            [&] { CampoValida(caja("SucursalCuenta")); },
            pon("Nombre", "Nombre"),
            pon("TELEFONO", "Telefono"),
            siHay("DOMICILIO", "Domicilio"),
            siHay("LOCALIDAD", "Localidad"),
            siHay("CODIGOPOSTAL", "CODIGOPOSTAL"),
            siHay("IDPROVINCIA", "idProvincia"),
            completa("CONDICIONIVA", "CondicionIva"),
            completa("DOCUMENTOTIPO", "documentotipo"),
            completa("DOCUMENTONUMERO", "documentonumero"),
            pon("NroComprobanteAsociado", "NROCOMPROBANTEASOCIADO"),
            siHay("CLASEPR", "ClasePrecio"),
            siNoNulo("IDDEPOSITO", "IdDeposito"),
            // A warehouse of another business unit gives way to the user's own.
            [&] {
                if (vb::IsNull(valor("IdDeposito"))) return;
                if (ModGlobal::ObtieneUNegocioDeposito(mUNegocio, caja("IDDEPOSITO")->Text())) return;
                QString motivo;
                bool bloquea = false;
                caja("IDDEPOSITO")->SetText(
                    ModGlobal::ObtieneDepositoDefault(ModGlobal::gUsuarioLogeado, false, motivo, bloquea).trimmed());
            },
            siNoNulo("IdMotivoVta", "IdMotivoCpraVta"),
            siNoNulo("IDCOND_CPRA_VTA", "IDCOND_CPRA_VTA"),
            siHay("CLASEPR", "ClasePrecio"),
            siNoNulo("IdVendedor", "IdVendedor"),
            siNoNulo("IDLISTA", "IdLista"),
            [&] {
                if (!monedas()) return;
                mMonedaCpte = texto("Moneda").trimmed().isEmpty() ? QStringLiteral("1") : texto("Moneda");
            },
            [&] {
                if (monedas()) mMonedaCpteCargado = mMonedaCpte;
            },
            [&] {
                if (monedas()) mCotizacionCpte = util.TextoACurrency(texto("Cotizacion"));
            },
            [&] {
                if (monedas()) mMonedaAnterior = mMonedaCpte;
            },
            // Selected without the list's click: the stored rate stays.
            [&] {
                if (monedas()) CmbMoneda->SetListIndex(static_cast<int>(vb::Val(mMonedaCpte)) - 1, false);
            },
            descuento(mPorcDescuento1, "PORCDESCUENTO1"),
            descuento(mPorcDescuento2, "PORCDESCUENTO2"),
            descuento(mPorcDescuento3, "PORCDESCUENTO3"),
            descuento(mPorcDescuento4, "PORCDESCUENTO4"),
        },
        [](const vb::VbError& e) {
            return ModGlobal::gDB->TratamientoErrores(e, std::nullopt, QStringLiteral("AsignaDatosEncabezadoCpte"));
        });
}
