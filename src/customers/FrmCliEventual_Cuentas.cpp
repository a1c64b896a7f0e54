// The accounts the occasional-customer form registers: the customer's (supplier's) existing
// account found by its document number, or the next free code under the ledger title and the
// account and additional rows written together.
#include "customers/FrmCliEventual.h"
#include "accounting/ast.h"
#include "common/ModGlobal_Globales.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_Configuracion.h"
#include "data/ModGlobal_SQL.h"
#include "data/ModGlobal_Scripts.h"
#include "platform/db/Ado.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Operator.h"
#include "platform/vb/VbError.h"
#include <QLabel>

namespace {

constexpr int kIntentos = 5;          // inserts refused as duplicates before giving up
// SQL Server's native error number for a violated primary key or unique constraint. AgregarCuenta
// tries another code on this error and gives up on any other.
constexpr long kClaveDuplicada = 2627;

// A code column's value: fitted to four characters; blank stays empty.
QString Codigo4(const QString& t) {
    const QString c = t.trimmed();
    return c.isEmpty() ? QString() : UtilTexto().Rellena(c, 4);
}

// A supplier's default, and a customer's sale condition: trimmed, "1" when empty or "0".
QString DefectoUno(const QString& clave) {
    // A missing setting and one holding "0" both give "1"; any other value is kept, trimmed but
    // not yet fitted to four characters, so the callers pass it through Codigo4.
    const QString v = ModGlobal::Cfg(clave).trimmed();
    return v.isEmpty() || v == QLatin1String("0") ? QStringLiteral("1") : v;
}

// The statement's values: texts as literals, the rest as given.
QString Insert(const QString& tabla, const QStringList& columnas, const QStringList& valores) {
    // The three-argument arg replaces all the places in one pass, so a "%1" typed inside a
    // customer's name stays as text. Chained arg calls would expand it.
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(tabla, columnas.join(QStringLiteral(", ")),
                                                                 valores.join(QStringLiteral(", ")));
}

// Insert adds no quotes of its own, so a text from a box or a setting must pass through here
// before it joins the values.
QString T(const QString& texto) { return ModGlobal::LiteralSQL(texto); }

}  // namespace

bool FrmCliEventual::AgregarCliente(bool ConsFinal) { return AgregarCuenta(false, ConsFinal); }

bool FrmCliEventual::AgregarProveedor(bool ProveedoresVarios) { return AgregarCuenta(true, ProveedoresVarios); }

void FrmCliEventual::Informa(const QString& Mensaje) {
    LblProceso->setText(Mensaje);
    ui::MsgBox(Mensaje, ui::vbOKOnly);
}

// The first search uses the number as given; the second runs only when that one finds no code.
// Both query the view by NUMERO_DOCUMENTO, and an empty result means that neither form belongs to
// an account. Database errors are left to the caller.
QString FrmCliEventual::CuentaPorDocumento(const QString& Vista, const QString& Numero) {
    DB_Dll& db = ModGlobal::gDB.Get();
    const auto busca = [&](const QString& n) {
        ado::Recordset rs;
        if (!db.ExisteEnTabla(Vista, n, QStringLiteral("NUMERO_DOCUMENTO"), &rs)) return QString();
        return UtilTexto().TextoCampo(rs.Fields(QStringLiteral("Codigo")).Value).trimmed();
    };
    QString codigo = busca(Numero);
    if (!codigo.isEmpty()) return codigo;
    // The other form of a CUIT: 11 digits as 2-8-1 with hyphens, a hyphenated one as its digits.
    QString otro;
    // Thirteen characters are taken for the hyphenated form: "99-99999999-5" becomes
    // "99999999995", and "99999999995" becomes "99-99999999-5".
    if (Numero.size() == 13)
        otro = UtilTexto().QuitaCaracteres(Numero, QStringLiteral("-"), QStringLiteral("/"), QStringLiteral("."));
    else
        otro = Numero.left(2) + QLatin1Char('-') + Numero.mid(2, 8) + QLatin1Char('-') + Numero.right(1);
    return busca(otro);
}

// Looks for an existing account first, then builds the additional row without its code, and last
// takes a code and inserts both rows, repeating that final part while the code proves taken.
// gCodigo is written just on the two paths that return true.
bool FrmCliEventual::AgregarCuenta(bool Proveedor, bool Generica) {
    UtilTexto util;
    // Campo's result is used without a null check, so a data field named here must have its box on
    // the form.
    const auto caja = [&](const char* campo) { return Campo(QLatin1String(campo))->Text(); };
    const QString vista = Proveedor ? QStringLiteral("VT_PROVEEDORES") : QStringLiteral("VT_CLIENTES");
    // This name ends in DESCRIPCION of MA_CUENTAS. The column called CONTACTO in the additional
    // row gets the FANTASIA box instead.
    const QString nombre = Generica ? (Proveedor ? QStringLiteral("Proveedores Varios") : QStringLiteral("Consumidor Final"))
                                    : caja("CONTACTO");
    // The generic account is known by its own document number, never by the form's box.
    const QString documento = Generica ? (Proveedor ? QStringLiteral("11111") : QStringLiteral("99999999995"))
                                       : caja("NUMERO_DOCUMENTO").trimmed();
    QString existente;
    try {
        // Without a document number there is nothing to search by, so a blank box leads straight
        // to a new account.
        if (!documento.isEmpty()) existente = CuentaPorDocumento(vista, documento);
    } catch (const vb::VbError& e) {
        Informa(e.Description);
        return false;
    }
    // An account found is returned as it stands; nothing typed in the boxes is written to it.
    if (!existente.isEmpty()) {
        gCodigo = existente;
        return true;
    }

    // The additional data: the generic account's fixed values, or the boxes with the defaults.
    const auto oPor = [](const QString& v, const char* defecto) {
        // Trimming serves the test alone: a filled box comes back with its spaces.
        return v.trimmed().isEmpty() ? QString::fromLatin1(defecto) : v;
    };
    const QString calle = Generica ? QStringLiteral(".") : oPor(caja("CALLE"), ".").left(50);
    const QString cpostal = Generica ? QStringLiteral("1") : oPor(caja("CPOSTAL"), "1");
    const QString localidad = Generica ? QStringLiteral(".") : oPor(caja("LOCALIDAD"), ".");
    const QString provincia = util.Rellena(Generica && Proveedor ? QStringLiteral("1") : oPor(caja("PROVINCIA"), "1").trimmed(), 4);
    const QString pais = util.Rellena(QStringLiteral("1"), 4);
    // Names and values are matched by position, so a column added here or below needs its value
    // added at the same place in valores. The code is left out of valores and put in front at each
    // attempt, because a retry changes it.
    QStringList columnas{QStringLiteral("CODIGO"), QStringLiteral("CONTACTO"), QStringLiteral("IDCOND_CPRA_VTA"),
                         QStringLiteral("IDLISTA"), QStringLiteral("CLASE")};
    QStringList valores;   // after the code
    if (Proveedor) {
        const QString tipo = Generica ? QStringLiteral("1") : oPor(caja("DOCUMENTOTIPO"), "1");
        const QString iva = Generica ? QStringLiteral("1") : oPor(caja("IVA"), "1");
        // The substitute "111" is stored but was not searched for: the lookup above works on the
        // box itself, which was blank.
        const QString numero = Generica ? documento : oPor(caja("NUMERO_DOCUMENTO"), "111");
        columnas << QStringLiteral("IDMOTIVOCPRA");
        valores << T(Generica ? QStringLiteral(".") : oPor(caja("FANTASIA"), "."))
                << T(Codigo4(DefectoUno(QStringLiteral("CondicionCompraDefault")))) << T(QString())
                << QStringLiteral("0") << T(Codigo4(DefectoUno(QStringLiteral("MotivoComprasDefault"))));
        columnas << QStringLiteral("CALLE") << QStringLiteral("CPOSTAL") << QStringLiteral("LOCALIDAD")
                 << QStringLiteral("PROVINCIA") << QStringLiteral("PAIS") << QStringLiteral("DOCUMENTO_TIPO")
                 << QStringLiteral("NUMERO_DOCUMENTO") << QStringLiteral("IVA") << QStringLiteral("FCC_SIN_OC")
                 << QStringLiteral("FAX");
        valores << T(calle) << T(cpostal) << T(localidad) << T(provincia) << T(pais) << T(Codigo4(tipo)) << T(numero)
                << T(Codigo4(iva)) << QStringLiteral("1") << T(Generica ? QString() : caja("FAX").trimmed());
    } else {
        const QString tipo = Generica ? QStringLiteral("3") : oPor(caja("DOCUMENTOTIPO"), "1");
        const QString iva = Generica ? QStringLiteral("3") : oPor(caja("IVA"), "1");
        // The price class is a number: the setting's, the list's first price when it holds none
        // (class 0 is the cost: the new account would be sold at cost), as the sale condition is
        // the first one.
        const QString clase = ModGlobal::Cfg(QStringLiteral("ClaseDePrecioDefault")).trimmed();
        // toInt leaves esNumero false for a blank or non-numeric setting, and then class 1 goes
        // in; a number is taken as the setting holds it.
        bool esNumero = false;
        const int numeroClase = clase.toInt(&esNumero);
        columnas << QStringLiteral("IDMOTIVOVTA");
        valores << T(Generica ? QString() : caja("FANTASIA"))
                << T(Codigo4(DefectoUno(QStringLiteral("CondicionVentaDefault"))))
                << T(Codigo4(ModGlobal::Cfg(QStringLiteral("TAVE_LISTAPR"))))
                << QString::number(esNumero ? numeroClase : 1)
                << T(Codigo4(ModGlobal::Cfg(QStringLiteral("MotivoVentasDefault"))));
        columnas << QStringLiteral("CALLE") << QStringLiteral("CPOSTAL") << QStringLiteral("LOCALIDAD")
                 << QStringLiteral("PROVINCIA") << QStringLiteral("PAIS") << QStringLiteral("DOCUMENTO_TIPO")
                 << QStringLiteral("NUMERO_DOCUMENTO") << QStringLiteral("IVA") << QStringLiteral("MAIL")
                 << QStringLiteral("FAX");
        valores << T(calle) << T(cpostal) << T(localidad) << T(provincia) << T(pais) << T(Codigo4(tipo))
                << T(Generica ? documento : caja("NUMERO_DOCUMENTO")) << T(Codigo4(iva))
                << T(Generica ? QString() : caja("MAIL")) << T(Generica ? QString() : caja("FAX").trimmed());
        // A habitual customer belongs to the vendor of the user who registers it: the counter of
        // a user with a vendor takes only that vendor's accounts.
        QString vendedor;
        // Failing to read the user's vendor does not stop the registration: vendedor stays empty
        // and the row is inserted without IDVENDEDOR.
        try {
            vendedor = ModGlobal::gDB->DatoUsuario(ModGlobal::gUsuarioLogeado, QStringLiteral("IdVendedor"), true).trimmed();
        } catch (const vb::VbError&) {
        }
        // The generic account is shared by occasional customers, so it is not tied to the vendor
        // of whoever happens to create it.
        if (!Generica && !vendedor.isEmpty()) {
            columnas << QStringLiteral("IDVENDEDOR");
            valores << T(util.Rellena(vendedor, 4));
        }
    }

    // The code: the next one under the title; one taken already (or meanwhile by another
    // station, refused as a duplicate key) gives way to the following one.
    const QString titulo = (Proveedor ? ModGlobal::gTituloProveedores : ModGlobal::gTituloClientes).trimmed();
    QString codigo = UltimoClienteProveedor(titulo, Proveedor);
    if (codigo.isEmpty()) return false;
    DB_Dll& db = ModGlobal::gDB.Get();
    // Read after UltimoClienteProveedor, which leaves the account length in mLargoCodigo; before
    // that call the member holds 0 or the length of an earlier registration.
    const int largo = mLargoCodigo;
    // Drops the title, counts on from the remaining digits and lets CodigoSiguiente restore the
    // zeros: under title "1121" with length 9, "112100007" gives 7 and then "112100008".
    const auto siguiente = [&](const QString& actual) {
        return CodigoSiguiente(titulo, largo, actual.mid(titulo.size()).toLongLong());
    };
    // intento counts inserts, not codes: the codes skipped by the inner loop cost no attempt.
    for (int intento = 1;; ++intento) {
        try {
            // The starting code comes from the customers' or suppliers' view, but it must be free
            // in the whole chart, so codes held by accounts outside that view are stepped over
            // here.
            while (!codigo.isEmpty() && db.ExisteEnTabla(QStringLiteral("MA_CUENTAS"), codigo, QStringLiteral("Codigo")))
                codigo = siguiente(codigo);
        } catch (const vb::VbError& e) {
            Informa(e.Description);
            return false;
        }
        // CodigoSiguiente ran out of numbers and has already told the operator, so nothing more is
        // shown.
        if (codigo.isEmpty()) return false;
        // Built again on each pass, since both rows carry the code and it may have changed after a
        // refusal.
        QStringList sentencias{
            Insert(QStringLiteral("MA_CUENTAS"),
                   {QStringLiteral("CODIGO"), QStringLiteral("DV"), QStringLiteral("DESCRIPCION"), QStringLiteral("TITULO"),
                    QStringLiteral("AJUSTE"), QStringLiteral("INDICE"), QStringLiteral("BLOQUEO"),
                    QStringLiteral("LIBRO_IVA_COMPRAS"), QStringLiteral("LIBRO_IVA_VENTAS"), QStringLiteral("BIENES"),
                    QStringLiteral("DADA_DE_BAJA"), QStringLiteral("TIPOVISTA"), QStringLiteral("CAJAYBANCO")},
                   {T(codigo), QStringLiteral("0"), T(nombre), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
                    QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0"),
                    T(Proveedor ? QStringLiteral("PR") : QStringLiteral("CL")), QStringLiteral("0")}),
            Insert(QStringLiteral("MA_CUENTASADIC"), columnas, QStringList{T(codigo)} + valores),
        };
        bool fallo = false;
        int32_t nativo = 0;
        QString script, texto;
        ModGlobal::GActualizarDatoScript(sentencias, fallo, nativo, false, false, script, texto, false);
        if (!fallo) {
            gCodigo = codigo;
            return true;
        }
        // Another code would not cure any other error, so the database's text is shown, or a
        // general message when it is blank.
        if (nativo != kClaveDuplicada) {
            Informa(texto.trimmed().isEmpty() ? QStringLiteral("No se pudo dar de alta la cuenta %1.").arg(codigo)
                                              : texto.trimmed());
            return false;
        }
        // With kIntentos at 5, the fifth refused insert ends the loop, so a busy moment cannot
        // keep the form trying forever.
        if (intento >= kIntentos) {
            Informa(QString::fromUtf8("No se pudo obtener un código libre para la cuenta nueva; intente de nuevo."));
            return false;
        }
        // The result may be empty when the title is full; the loop's start then skips the search
        // and returns false.
        codigo = siguiente(codigo);
    }
}

// Title "1121" and length 9 leave five digits: Numero 0 gives "112100001", while 99999 would need
// six digits and returns empty after informing the operator.
QString FrmCliEventual::CodigoSiguiente(const QString& Titulo, int Largo, long long Numero) {
    const int cifras = Largo - static_cast<int>(Titulo.size());
    QString n = QString::number(Numero + 1);
    if (cifras > 0 && n.size() > cifras) {
        // One more digit would make a code of the chart's next level.
        Informa(QString::fromUtf8("No quedan códigos libres bajo el título %1 (cuentas de %2 dígitos).").arg(Titulo).arg(Largo));
        return QString();
    }
    if (cifras > 0) n = n.rightJustified(cifras, QLatin1Char('0'));
    return Titulo + n;
}

// Works in three steps (account length, its check against the title, greatest code) so that the
// error dialog can resume: Retry repeats the failed step, Ignore goes on to the next, and any
// other answer returns empty.
QString FrmCliEventual::UltimoClienteProveedor(const QString& Titulo, bool EsProveedor) {
    const QString titulo = Titulo.trimmed();
    const QString vista = EsProveedor ? QStringLiteral("VT_PROVEEDORES") : QStringLiteral("VT_CLIENTES");
    int paso = 0;
    int largo = 0;
    QString mayor;
    while (paso < 3) {
        try {
            if (paso == 0) {
                ast::CargaDigitosPlanCuentas();
                ast::CargaDigitosAcumPlanCuentas();
                using namespace ast;
                // The first level with zero digits ends the chart, and the length is the
                // accumulated one of the level before it: with gDigitosSubCuenta at 0 and the
                // others set, gDigitosAcumCuenta. Without chapter or subchapter digits it is 0,
                // which the next step refuses for a title that is not empty.
                if (gDigitosCapitulo == 0 || gDigitosSubCapitulo == 0) largo = 0;
                else if (gDigitosRubro == 0) largo = gDigitosAcumSubCapitulo;
                else if (gDigitosSubRubro == 0) largo = gDigitosAcumRubro;
                else if (gDigitosCuenta == 0) largo = gDigitosAcumSubRubro;
                else if (gDigitosSubCuenta == 0) largo = gDigitosAcumCuenta;
                else largo = gDigitosAcumSubCuenta;
            } else if (paso == 1) {
                // Thrown inside the try so that it reaches the same dialog as a database error.
                // Ignore is not accepted for this step, because no code can be formed with a
                // length shorter than its title.
                if (largo < titulo.size())
                    throw vb::VbError(5, QStringLiteral("El largo de las cuentas (%1) es menor que el del título %2.")
                                             .arg(largo)
                                             .arg(titulo));
            } else {
                // Codes compare as texts, which matches their numeric order while they share one
                // length; the zero filling keeps that so. With nolock the read does not wait for
                // other stations' inserts, and AgregarCuenta's checks settle a code taken in
                // between.
                QString sql = QStringLiteral("SELECT MAX(CODIGO) AS CODIGO FROM ") + vista +
                              QStringLiteral("  with(nolock) WHERE CODIGO LIKE ") +
                              ModGlobal::LiteralSQL(titulo + QLatin1Char('%')) + QLatin1Char(' ');
                ado::Recordset rs;
                ModGlobal::gDB->AbrirRecordset(sql, rs);
                if (!rs.EOF_()) mayor = UtilTexto().TextoCampo(rs.Fields(QStringLiteral("CODIGO")).Value).trimmed();
                rs.Close();
            }
            ++paso;
        } catch (const vb::VbError& e) {
            const int r = UtilTexto().DialogoError(e, ui::vbAbortRetryIgnore, QStringLiteral("UltimoClienteProveedor"));
            if (r == ui::vbRetry) continue;
            if (r != ui::vbIgnore || paso == 1) {
                // The label alone is set, without Informa, because the operator has just answered
                // the error dialog.
                LblProceso->setText(e.Description);
                return QString();
            }
            ++paso;
        }
    }
    mLargoCodigo = largo;
    // The number after the title: its leading digits.
    const QString resto = mayor.mid(titulo.size());
    // Stops at the first non-digit, since toLongLong gives 0 for a mixed text: "00007A" is read as
    // 7.
    int i = 0;
    while (i < resto.size() && resto.at(i).isDigit()) ++i;
    return CodigoSiguiente(titulo, largo, resto.left(i).toLongLong());
}
