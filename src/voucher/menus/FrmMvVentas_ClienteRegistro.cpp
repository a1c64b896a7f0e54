// The customer of the voucher taken from the tax agency's registry by the document typed: the
// header copied into the occasional-customer form, its registry lookup run at once, the form
// shown, and what the operator accepted copied back with defaults for the empty boxes, the
// commercial defaults and a fresh voucher number. Each step is tried whatever the one before did.
#include "voucher/FrmMvVentas.h"
#include "customers/FrmCliEventual.h"
#include "data/ModGlobal_Cfg.h"
#include "platform/ui/Controls.h"
#include "platform/vb/VbError.h"
#include <memory>

void FrmMvVentas::MnuClienteAfip_Click() {
    // Made anew for each run and released at its end.
    auto form = std::make_unique<FrmCliEventual>(this);
    FrmCliEventual& f = *form;
    auto caja = [this](const char* campo) { return Campo(QLatin1String(campo)); };
    auto deForm = [&f](const char* campo) { return f.Campo(QLatin1String(campo)); };
    // Header box ← form box, the default when the form box is empty.
    struct Copia {
        const char* encabezado;
        const char* form;
        const char* defecto;
    };
    static constexpr Copia kCopia[] = {
        {"Nombre", "CONTACTO", "."},         {"DOMICILIO", "CALLE", "."},
        {"LOCALIDAD", "LOCALIDAD", "."},     {"CONDICIONIVA", "IVA", "1"},
        {"DOCUMENTONUMERO", "NUMERO_DOCUMENTO", "99999999995"},
        {"DOCUMENTOTIPO", "DOCUMENTOTIPO", "3"}, {"CODIGOPOSTAL", "CPOSTAL", "1"},
    };
    vb::RunIgnoringErrors({
        [&] {
            f.esCliente = true;
            f.Form_Load();
        },
        [&] {
            vb::RunIgnoringErrors({
                [&] { deForm("CONTACTO")->SetText(caja("Nombre")->Text()); },
                [&] { deForm("CALLE")->SetText(caja("DOMICILIO")->Text()); },
                [&] { deForm("LOCALIDAD")->SetText(caja("LOCALIDAD")->Text()); },
                [&] { deForm("IVA")->SetText(QStringLiteral("1")); },
                [&] { deForm("DOCUMENTOTIPO")->SetText(caja("DOCUMENTOTIPO")->Text()); },
                [&] { deForm("NUMERO_DOCUMENTO")->SetText(caja("DOCUMENTONUMERO")->Text()); },
                [&] { deForm("CPOSTAL")->SetText(caja("CODIGOPOSTAL")->Text()); },
            });
        },
        [&] { f.CmdValidaCuit_Click(); },
        [&] { f.Mostrar(); },
        [&] {
            if (f.Aceptar) return;
            ui::TextBox* cuenta = caja("CUENTA");
            cuenta->SetText(QString());
            cuenta->setFocus(Qt::OtherFocusReason);
        },
        [&] {
            if (!f.Aceptar) return;
            const QString final = ModGlobal::Cfg(QStringLiteral("CuentaConsunmidorFinal")).trimmed();
            if (final.isEmpty()) return;
            caja("CUENTA")->SetText(final);
            CampoValida(caja("CUENTA"));
        },
        [&] {
            if (!f.Aceptar) return;
            for (const Copia& c : kCopia) {
                vb::RunIgnoringErrors({[&] {
                    const QString texto = deForm(c.form)->Text();
                    caja(c.encabezado)->SetText(texto.isEmpty() ? QLatin1String(c.defecto) : texto);
                }});
            }
        },
        [&] {
            if (!f.Aceptar) return;
            if (!f.gCodigo.isEmpty()) {
                caja("CUENTA")->SetText(f.gCodigo);
                CampoValida(caja("CUENTA"));
                return;
            }
            // A setting that names nothing leaves what the final consumer's account gave the box:
            // a blank class or sale condition would stop the save and price at the cost. The
            // code goes in trimmed, as the account's validation writes it (the motive's lookup
            // refused the setting's "   1").
            const auto defecto = [&](const char* campo, const char* clave) {
                return [&, campo, clave] {
                    const QString valor = ModGlobal::Cfg(QLatin1String(clave)).trimmed();
                    if (!valor.isEmpty()) caja(campo)->SetText(valor);
                };
            };
            vb::RunIgnoringErrors({
                [&] { caja("SucursalCuenta")->setFocus(Qt::OtherFocusReason); },
                defecto("IDLISTA", "TAVE_LISTAPR"),
                defecto("CLASEPR", "ClaseDePrecioDefault"),
                defecto("IdMotivoVta", "MotivoVentasDefault"),
                defecto("IDCOND_CPRA_VTA", "CondicionVentaDefault"),
            });
        },
        [&] {
            if (!f.Aceptar) return;
            vb::RunIgnoringErrors({
                [&] { AsignarNumeroComprobante(false); },
                [&] { CampoValida(caja("CONDICIONIVA")); },
            });
        },
        [&] { form.reset(); },
    });
}
