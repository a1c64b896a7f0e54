// The requests the station sends to the tax agency, captured by the simulator and validated with
// libxml2 against the agency's own published shapes (../shared/reference/agency beside the
// source folder): FECAESolicitar of each kind of voucher, FECompUltimoAutorizado,
// FECompConsultar and FEDummy against the WSFEv1 schema in its 2025 shape, loginCms against the
// schema of the login service's WSDL and the login ticket request against tra.xsd. Without that
// folder the check says so and is skipped.
#include "einvoice/ConfiguracionFE.h"
#include "einvoice/Wsaa.h"
#include "einvoice/Wsfe.h"
#include "support/SimuladorAfip.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlschemas.h>
#include <memory>

namespace {

const QString kCuitEmpresa = QStringLiteral("30712345671");

QString Referencia() {
    return QDir(testenv::SourceDir() + QStringLiteral("/../shared/reference/agency")).absolutePath();
}

// libxml2 documents must be released with xmlFreeDoc, which also frees their nodes; a plain delete
// would not do.
struct LiberaDoc {
    void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};
using Doc = std::unique_ptr<xmlDoc, LiberaDoc>;

Doc Parsea(const QByteArray& xml) {
    // Malformed or empty input gives a null document, which the callers check. XML_PARSE_NONET
    // keeps the parser from fetching anything over the network.
    return Doc(xmlReadMemory(xml.constData(), static_cast<int>(xml.size()), nullptr, nullptr, XML_PARSE_NONET));
}

// A schema read from a document whose root is, or holds, an xs:schema element (a WSDL's types).
class Esquema {
public:
    // Each early return leaves esquema_ null, so a missing file, bad XML or a document without a
    // schema all show up as Leido() being false.
    explicit Esquema(const QString& ruta) {
        QFile f(ruta);
        if (!f.open(QIODevice::ReadOnly)) return;
        Doc fuente = Parsea(f.readAll());
        if (!fuente) return;
        xmlNode* schema = Busca(xmlDocGetRootElement(fuente.get()));
        if (!schema) return;
        // The schema alone in a document of its own, with the namespaces its ancestors declared.
        doc_.reset(xmlNewDoc(BAD_CAST "1.0"));
        // A deep copy, because the source document is freed when the constructor ends.
        xmlNode* copia = xmlDocCopyNode(schema, doc_.get(), 1);
        xmlDocSetRootElement(doc_.get(), copia);
        // Types are named by prefix inside attribute values, which copying the node does not
        // follow, so the ancestors' declarations are added by hand. The walk goes outwards from
        // the nearest ancestor and skips prefixes already bound, so an inner declaration wins over
        // an outer one.
        for (xmlNode* n = schema->parent; n && n->type == XML_ELEMENT_NODE; n = n->parent)
            for (xmlNs* ns = n->nsDef; ns; ns = ns->next)
                if (!xmlSearchNs(doc_.get(), copia, ns->prefix)) xmlNewNs(copia, ns->href, ns->prefix);
        xmlReconciliateNs(doc_.get(), copia);
        xmlSchemaParserCtxt* ctx = xmlSchemaNewDocParserCtxt(doc_.get());
        // The parsed schema keeps pointing into doc_, which stays the property of this class; that
        // is why the document is a member and not a local.
        esquema_ = xmlSchemaParse(ctx);
        xmlSchemaFreeParserCtxt(ctx);
    }
    // The destructor's body runs before the members are destroyed, so the schema is freed while
    // its document still exists. A null schema is accepted.
    ~Esquema() { xmlSchemaFree(esquema_); }
    // A copy would free the same schema pointer twice.
    Esquema(const Esquema&) = delete;
    Esquema& operator=(const Esquema&) = delete;
    bool Leido() const { return esquema_ != nullptr; }

    // Empty when the element validates; else libxml2's complaints.
    QString Valida(xmlNode* elemento) const {
        // Validation starts at a document's root, which in a request is the envelope, so the
        // element is copied to be the root of its own document.
        Doc solo(xmlNewDoc(BAD_CAST "1.0"));
        xmlDocSetRootElement(solo.get(), xmlDocCopyNode(elemento, solo.get(), 1));
        // The copied element may use namespaces declared on the envelope, so they are declared
        // again inside the new document.
        xmlReconciliateNs(solo.get(), xmlDocGetRootElement(solo.get()));
        QString errores;
        xmlSchemaValidCtxt* v = xmlSchemaNewValidCtxt(esquema_);
        // The handler cannot capture anything because libxml2 takes a plain function pointer, so
        // the string travels through the context argument. The auto parameter fits whether the
        // library declares the error as const or not.
        xmlSchemaSetValidStructuredErrors(
            v,
            [](void* destino, auto e) { *static_cast<QString*>(destino) += QString::fromUtf8(e->message); },
            &errores);
        const int r = xmlSchemaValidateDoc(v, solo.get());
        xmlSchemaFreeValidCtxt(v);
        // A failure that left no message still returns text with its code, for example "no valida
        // (-1)", so it cannot pass for a valid element.
        return r == 0 ? QString() : (errores.isEmpty() ? QStringLiteral("no valida (%1)").arg(r) : errores);
    }

private:
    // Searches depth first and compares the local name only, so any prefix on the schema element
    // will do. The first one found wins.
    static xmlNode* Busca(xmlNode* n) {
        for (; n; n = n->next) {
            if (n->type != XML_ELEMENT_NODE) continue;
            if (xmlStrEqual(n->name, BAD_CAST "schema")) return n;
            if (xmlNode* hallado = Busca(n->children)) return hallado;
        }
        return nullptr;
    }
    Doc doc_;
    xmlSchema* esquema_ = nullptr;
};

// The operation element inside the envelope's Body, read with namespaces.
xmlNode* Operacion(xmlDoc* sobre) {
    // A null document, or an envelope whose Body has no element, gives null. Text between the
    // elements is skipped.
    xmlNode* raiz = sobre ? xmlDocGetRootElement(sobre) : nullptr;
    for (xmlNode* n = raiz ? raiz->children : nullptr; n; n = n->next)
        if (n->type == XML_ELEMENT_NODE && xmlStrEqual(n->name, BAD_CAST "Body"))
            for (xmlNode* h = n->children; h; h = h->next)
                if (h->type == XML_ELEMENT_NODE) return h;
    return nullptr;
}

class EsquemaAgencia : public ::testing::Test {
protected:
    void SetUp() override {
        // Only this file decides whether to skip; with it present, the test requires the other two
        // schemas to load as well.
        if (!QFile::exists(Referencia() + "/wsfev1-2025.xsd"))
            GTEST_SKIP() << "No están los esquemas de la agencia en " << Referencia().toStdString()
                         << ": los pedidos no se validan contra ellos.";
        QString error;
        ASSERT_TRUE(sim_.Inicia(&error)) << error.toStdString();
        sim_.ApuntaEstacion(kCuitEmpresa);
        // With a ticket still cached, ObtieneTicket would not need to log in and there would be no
        // loginCms request to capture.
        QFile::remove(einvoice::RutaCacheTickets(einvoice::ConfiguracionFE::Lee()));
    }
    // The last request of the operation as the simulator received it, validated.
    void Valida(const Esquema& e, const QString& operacion, const char* que) {
        // The assertions here leave only this helper, so the test goes on with its next request
        // after a failure.
        const QByteArray cuerpo = sim_.UltimoPedido(operacion);
        ASSERT_FALSE(cuerpo.isEmpty()) << que;
        Doc sobre = Parsea(cuerpo);
        xmlNode* op = Operacion(sobre.get());
        ASSERT_NE(op, nullptr) << que << ": " << cuerpo.constData();
        EXPECT_EQ(QString::fromUtf8(reinterpret_cast<const char*>(op->name)), operacion) << que;
        const QString errores = e.Valida(op);
        EXPECT_TRUE(errores.isEmpty()) << que << ": " << errores.toStdString() << "\n" << cuerpo.constData();
    }
    testenv::SimuladorAfip sim_;
};

}  // namespace

TEST_F(EsquemaAgencia, EveryRequestOfTheStationValidatesAgainstTheAgencysSchemas) {
    const Esquema wsfe(Referencia() + "/wsfev1-2025.xsd");
    const Esquema wsaa(Referencia() + "/wsaa.wsdl");
    const Esquema tra(Referencia() + "/tra.xsd");
    // Checked before any validation, because Valida needs a parsed schema.
    ASSERT_TRUE(wsfe.Leido() && wsaa.Leido() && tra.Leido());
    const einvoice::ConfiguracionFE cfg = einvoice::ConfiguracionFE::Lee();

    // The login: its ticket request, and the call that carries it.
    Doc pedido = Parsea(einvoice::PedidoTicket(QStringLiteral("wsfe"), QDateTime::currentDateTime()));
    ASSERT_TRUE(pedido);
    EXPECT_EQ(tra.Valida(xmlDocGetRootElement(pedido.get())), "");
    ASSERT_TRUE(einvoice::ObtieneTicket(cfg, QStringLiteral("wsfe")).ok);
    Valida(wsaa, "loginCms", "loginCms");

    ASSERT_TRUE(einvoice::wsfe::FEDummy(cfg).ok);
    Valida(wsfe, "FEDummy", "FEDummy");
    ASSERT_TRUE(einvoice::wsfe::FECompUltimoAutorizado(cfg, 5, 1).ok);
    Valida(wsfe, "FECompUltimoAutorizado", "FECompUltimoAutorizado");

    using vb::Currency;
    using Solicitud = einvoice::SolicitudCAE;
    // Each function turns the same sound invoice A into another kind of voucher, changing only the
    // fields that differ.
    struct Caso {
        const char* que;
        std::function<void(Solicitud&)> cambia;
    } casos[] = {
        {"invoice A", [](Solicitud&) {}},
        {"invoice B to a final consumer, services with their dates",
         [](Solicitud& s) {
             s.Letra = "B";
             s.CbteTipo = 6;
             s.DocTipo = 99;
             s.DocNro = 0;
             s.CondicionIVAReceptorId = 5;
             s.Concepto = 2;
             s.FchServDesde = s.FchServHasta = s.FchVtoPago = s.CbteFch;
         }},
        {"invoice C",
         [](Solicitud& s) {
             s.Letra = "C";
             s.CbteTipo = 11;
             s.Iva.clear();
             // A C voucher carries no VAT breakdown, so the net takes the whole total and the VAT
             // amount becomes zero.
             s.ImpNeto = s.ImpTotal;
             s.ImpIVA = Currency();
         }},
        {"dollar invoice A with exempt and untaxed amounts and a tax",
         [](Solicitud& s) {
             s.MonId = "DOL";
             s.MonCotiz = 1050.25;
             s.CanMisMonExt = "N";
             s.ImpOpEx = Currency::Parse("100");
             s.ImpTotConc = Currency::Parse("10");
             // The tax is 3 per cent of 1500, which is the 45 of ImpTrib. The total of 1917.5 less
             // 100 exempt, 10 untaxed and that 45 leaves 1762.5 for net and VAT.
             s.Tributos = {{7, "Percepción de Ingresos Brutos", Currency::Parse("1500"), 3, Currency::Parse("45")}};
             s.ImpTrib = Currency::Parse("45");
             s.ImpTotal = Currency::Parse("1917.5");
         }},
        {"credit note A on an invoice",
         [](Solicitud& s) {
             s.TC = "NC";
             s.CbteTipo = 3;
             s.CbtesAsoc = {{1, 5, 1, kCuitEmpresa, s.CbteFch}};
         }},
        {"MiPyME invoice A",
         [](Solicitud& s) {
             s.CbteTipo = 201;
             s.FchVtoPago = s.CbteFch;
             s.Opcionales = {{"2101", "0110599520000001234567"}, {"27", "SCA"}};
         }},
    };
    for (const Caso& c : casos) {
        // A new request for each case, so the fields changed by one do not reach the next.
        Solicitud s = testenv::CaeDePrueba(1);
        c.cambia(s);
        // The result is not looked at: what matters here is the request the simulator received.
        einvoice::wsfe::FECAESolicitar(cfg, s);
        Valida(wsfe, "FECAESolicitar", c.que);
    }
    einvoice::wsfe::FECompConsultar(cfg, 1, 1, 5);
    Valida(wsfe, "FECompConsultar", "FECompConsultar");

    // The check itself: a request out of the schema's order is caught.
    QByteArray fuera = sim_.UltimoPedido("FECompConsultar");
    // The replace depends on the exact text of the request. If that text changed, nothing would be
    // swapped, the request would stay valid and the last expectation would fail.
    fuera.replace("<CbteTipo>1</CbteTipo><CbteNro>1</CbteNro>", "<CbteNro>1</CbteNro><CbteTipo>1</CbteTipo>");
    Doc malo = Parsea(fuera);
    ASSERT_NE(Operacion(malo.get()), nullptr);
    EXPECT_NE(wsfe.Valida(Operacion(malo.get())), "");
}
