// The occasional-customer form and the tax agency: the boxes filled from the taxpayer registry by
// the CUIT, the registry's province turned into the shop's province code, and the registration
// certificate opened in the browser.
#include "customers/FrmCliEventual.h"
#include "common/ModGlobal_Cuit.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilIni.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Inicio.h"
#include "data/ModGlobal_SQL.h"
#include "einvoice/ModPadronAFIP.h"
#include "platform/db/Ado.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Operator.h"
#include "platform/vb/VbError.h"
#include <QDesktopServices>
#include <QLabel>
#include <QRegularExpression>
#include <QUrl>

namespace {

const QString kPuntosPadron = QStringLiteral("...");

// The registry's provinces: its number, the names it may give, and the shop's code.
struct Provincia {
    const char* numero;
    // The list does not own its names: it points to an array that lives as long as the table
    // because the entries are initialized directly as aggregates. Giving the struct a constructor
    // that takes the list would leave it dangling.
    std::initializer_list<const char*> nombres;
    const char* codigo;
};
// The two numberings overlap without agreeing, so a code must be translated just once: "2"
// (Catamarca) gives "3", and passing that "3" again would give Córdoba's "4". The registry's
// numbers skip 15, which therefore yields no code.
const Provincia kProvincias[] = {
    {"0", {"Ciudad Autónoma de Buenos Aires", "Ciudad Autonoma de Buenos Aires", "CIUDAD AUTONOMA BUENOS AIRES"}, "0"},
    {"1", {"Buenos Aires"}, "1"},
    {"2", {"Catamarca"}, "3"},
    {"3", {"Córdoba", "Cordoba"}, "4"},
    {"4", {"Corrientes"}, "5"},
    {"5", {"Entre Ríos", "Entre Rios"}, "2"},
    {"6", {"Jujuy"}, "9"},
    {"7", {"Mendoza"}, "12"},
    {"8", {"La Rioja"}, "11"},
    {"9", {"Salta"}, "15"},
    {"10", {"San Juan"}, "17"},
    {"11", {"San Luis"}, "18"},
    {"12", {"Santa Fe"}, "21"},
    {"13", {"Santiago del Estero"}, "19"},
    {"14", {"Tucumán", "Tucuman"}, "22"},
    {"16", {"Chaco"}, "6"},
    {"17", {"Chubut"}, "7"},
    {"18", {"Formosa"}, "8"},
    {"19", {"Misiones"}, "13"},
    {"20", {"Neuquén", "Neuquen"}, "14"},
    {"21", {"La Pampa"}, "10"},
    {"22", {"Río Negro", "Rio Negro"}, "16"},
    {"23", {"Santa Cruz"}, "20"},
    {"24", {"Tierra del Fuego"}, "23"},
};

// The province's code from the registry's number, then from its names, in the table's order.
QString CodigoDelPadron(const QString& prov) {
    // All the numbers are tried before any name. The comparison ignores case but not accents,
    // which is why accented names are listed in both spellings.
    for (const Provincia& p : kProvincias)
        if (prov.compare(QLatin1String(p.numero), Qt::CaseInsensitive) == 0) return QLatin1String(p.codigo);
    for (const Provincia& p : kProvincias)
        for (const char* nombre : p.nombres)
            if (prov.compare(QString::fromUtf8(nombre), Qt::CaseInsensitive) == 0) return QLatin1String(p.codigo);
    return QString();
}

bool ExisteProvincia(const QString& codigo) {
    // LTRIM lets a code stored with leading spaces match, but "4" still differs from "04";
    // CodProvincia asks for that second form itself.
    QString sql = QStringLiteral("SELECT * FROM TA_ESTADOS WHERE LTRIM(CODIGO)=") + ModGlobal::LiteralSQL(codigo);
    ado::Recordset rs;
    ModGlobal::gDB->AbrirRecordset(sql, rs);
    // EOF is read only on an open recordset; one that did not open counts as no such province.
    const bool hay = rs.State() == ado::adStateOpen && !rs.EOF_();
    if (rs.State() == ado::adStateOpen) rs.Close();
    return hay;
}

// The certificate page's host from the station's settings: a plain host name (with an optional
// port), else the agency's own.
QString HostConstancia() {
    static const QString kDefecto = QStringLiteral("seti.afip.gob.ar");
    const QString host =
        UtilIni().Lee(ModGlobal::ArchivoIni(), QStringLiteral("Envios"), QStringLiteral("CONSTANCIA_HOST"), kDefecto).trimmed();
    // The setting becomes part of an https address, so it may hold a name and a port and nothing
    // else: "servidor:8443" is accepted, while "servidor/ruta" or a blank value falls back to the
    // default host.
    static const QRegularExpression kHost(QStringLiteral("^[A-Za-z0-9]([A-Za-z0-9.-]*[A-Za-z0-9])?(:[0-9]{1,5})?$"));
    return kHost.match(host).hasMatch() ? host : kDefecto;
}

}  // namespace

// Validates the number before asking the registry, and touches the boxes only after a successful
// answer, so each early return leaves the operator's data in place.
void FrmCliEventual::CmdValidaCuit_Click() {
    // Removes the white background that a failed query sets further down.
    LblProceso->setStyleSheet(QString());
    LblProceso->setText(QStringLiteral("Procesando..."));
    // Painted at once, because the query runs inside this handler and the label would otherwise
    // not change until it returned.
    LblProceso->repaint();
    ui::TextBox* documento = Campo(QStringLiteral("NUMERO_DOCUMENTO"));
    const QString numero = documento->Text();
    // Dots do not count: "12.345.678" has eight characters left and is a DNI. Hyphens do count
    // here, as they are not removed.
    const bool esDni = QString(numero).remove(QLatin1Char('.')).size() == 8;
    // Eight characters are a DNI (type "3", never checked); any other number is checked as a CUIT,
    // by this database's code of the CUIT type.
    const QString tipo = esDni ? QStringLiteral("3") : ModGlobal::ObtieneCodigoCuit();
    if (!ModGlobal::ValidaCuit(QString(numero).remove(QLatin1Char('.')), tipo)) {
        LblProceso->setText(QString::fromUtf8("El Cuit Informado no es válido!"));
        LblProceso->repaint();
        return;
    }
    // The registry is asked with the bare number, so hyphens, slashes and spaces go too, not just
    // the dots removed for the check.
    const QString cuit = UtilTexto().QuitaCaracteres(numero, QStringLiteral("-"), QStringLiteral("/"), QStringLiteral("."),
                                                     QStringLiteral(" "));
    QString nombre, texto1, texto2, domicilio, localidad, cp, provincia, iva, mensaje;
    bool fallo = false;
    ModPadronAFIP::consultaPadronContribuyentesAFIP(cuit, nombre, texto1, texto2, domicilio, localidad, cp, provincia,
                                                    iva, fallo, mensaje, esDni);
    if (fallo) {
        // The boxes stay as the operator typed them.
        LblProceso->setStyleSheet(QStringLiteral("QLabel { background-color: white; }"));
        LblProceso->setText(mensaje);
        LblProceso->repaint();
        lblDetalle[0]->setText(kPuntosPadron);
        lblDetalle[3]->setText(kPuntosPadron);
        ui::MsgBox(mensaje, ui::vbInformation, QStringLiteral("Atencion"));
        return;
    }
    Campo(QStringLiteral("CONTACTO"))->SetText(nombre);
    Campo(QStringLiteral("CALLE"))->SetText(domicilio);
    Campo(QStringLiteral("LOCALIDAD"))->SetText(localidad);
    // The box now holds the number without separators, which is also what a later [F2] searches by
    // and stores; CuentaPorDocumento tries the hyphenated form as well.
    documento->SetText(cuit);
    // An answer without a VAT condition is entered as "3".
    Campo(QStringLiteral("IVA"))->SetText(iva.isEmpty() ? QStringLiteral("3") : iva);
    Campo(QStringLiteral("DOCUMENTOTIPO"))->SetText(ModGlobal::ObtieneCodigoCuit().trimmed());
    Campo(QStringLiteral("PROVINCIA"))->SetText(CodProvincia(provincia));
    Campo(QStringLiteral("CPOSTAL"))->SetText(cp.trimmed());
    // The three boxes that have a code table are checked last, once all of them hold the new
    // values.
    CampoValida(Campo(QStringLiteral("PROVINCIA")));
    CampoValida(Campo(QStringLiteral("IVA")));
    CampoValida(Campo(QStringLiteral("DOCUMENTOTIPO")));
    LblProceso->setText(kPuntosPadron);
    LblProceso->repaint();
}

// The translated code is returned only if TA_ESTADOS holds it: "Córdoba" gives "4", or "04" when
// that is the form found. A database error ends like an unknown province, with an empty code, so
// the rest of the registry's data can still be entered.
QString FrmCliEventual::CodProvincia(const QString& prov) {
    const QString codigo = CodigoDelPadron(prov);
    if (codigo.isEmpty()) return QString();
    try {
        if (ExisteProvincia(codigo)) return codigo;
        // A table of two-digit codes ("01" … "09", "00").
        if (codigo.size() == 1 && ExisteProvincia(QLatin1Char('0') + codigo)) return QLatin1Char('0') + codigo;
    } catch (const vb::VbError&) {
    }
    return QString();
}

QString FrmCliEventual::DireccionConstancia(const QString& Numero) {
    const QString digitos = UtilTexto().LimpiaNumero(Numero);
    // Checked against the CUIT type whatever the form's type box says, because the certificate is
    // requested by CUIT.
    if (digitos.isEmpty() || !ModGlobal::ValidaCuit(digitos, ModGlobal::ObtieneCodigoCuit())) return QString();
    return QStringLiteral("https://") + HostConstancia() +
           QStringLiteral("/padron-puc-constancia-internet/ConsultaConstanciaAction.do?") +
           QString::fromLatin1(QUrl::toPercentEncoding(digitos));
}

void FrmCliEventual::CmdConstancia_Click() {
    QString direccion;
    // A database error while validating leaves the address empty and ends in the same message as
    // an invalid number.
    try {
        direccion = DireccionConstancia(Campo(QStringLiteral("NUMERO_DOCUMENTO"))->Text().trimmed());
    } catch (const vb::VbError&) {
    }
    if (direccion.isEmpty()) {
        LblProceso->setText(QString::fromUtf8("El Cuit Informado no es válido!"));
        return;
    }
    // StrictMode makes a malformed address an invalid QUrl instead of letting Qt correct it into a
    // different one.
    QDesktopServices::openUrl(QUrl(direccion, QUrl::StrictMode));
}
