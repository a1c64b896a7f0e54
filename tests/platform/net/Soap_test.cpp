// SOAP envelopes and replies: what the writer escapes and declares, what the reader takes by local
// name, and the replies it refuses as malformed.
#include "platform/net/ClienteHttp.h"
#include "platform/net/Soap.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <gtest/gtest.h>

using net::soap::LeeDocumento;
using net::soap::LeeRespuesta;
using net::soap::Nodo;
using net::soap::Sobre;

namespace {

// The body goes in verbatim, with no escaping, so a test can pass markup, faults or broken
// nesting. The prefix s is bound on the root, which lets a body use s:Fault without declaring it.
QByteArray Envelope(const QByteArray& body) {
    return "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>"
           + body + "</s:Body></s:Envelope>";
}

}  // namespace

TEST(Soap, EnvelopeEscapesTextAndPutsTheOperationInItsNamespace) {
    // Mixes the characters XML reserves, both kinds of quote, the sequence ]]> that may not stand
    // raw in text, and a non-ASCII letter. The same string must come back unchanged from
    // LeeRespuesta below.
    const QString raro = QStringLiteral("a<b>&c\"d'e ]]> ñ");
    const QByteArray xml = Sobre(QStringLiteral("http://ar.gov.afip.dif.FEV1/"), QStringLiteral("FECompUltimoAutorizado"),
                                 [&](QXmlStreamWriter& w) {
                                     w.writeStartElement(QStringLiteral("Auth"));
                                     w.writeTextElement(QStringLiteral("Token"), raro);
                                     w.writeEndElement();
                                     w.writeTextElement(QStringLiteral("PtoVta"), QStringLiteral("5"));
                                 });
    // Checks the bytes before any parser undoes the escaping: a raw a<b> here would have opened an
    // element named b.
    EXPECT_FALSE(xml.contains("a<b>")) << xml.constData();

    // Namespaces as a SOAP server reads them: the envelope's, and the operation's on its children.
    QXmlStreamReader r(xml);
    QStringList vistos;
    // A syntax error also makes atEnd true, so the loop ends on bad XML too. That is why hasError
    // is asserted before the list is compared.
    while (!r.atEnd())
        if (r.readNext() == QXmlStreamReader::StartElement)
            vistos << r.namespaceUri().toString() + QLatin1Char('|') + r.name().toString();
    ASSERT_FALSE(r.hasError()) << r.errorString().toStdString();
    // The callback gives Auth, Token and PtoVta no namespace of their own, yet each must resolve
    // to the operation's. The list is in document order, so it also fixes the nesting sequence.
    EXPECT_EQ(vistos, QStringList({
                          "http://schemas.xmlsoap.org/soap/envelope/|Envelope",
                          "http://schemas.xmlsoap.org/soap/envelope/|Body",
                          "http://ar.gov.afip.dif.FEV1/|FECompUltimoAutorizado",
                          "http://ar.gov.afip.dif.FEV1/|Auth",
                          "http://ar.gov.afip.dif.FEV1/|Token",
                          "http://ar.gov.afip.dif.FEV1/|PtoVta",
                      }));

    // The reply reader accepts a request as well, since cuerpo is simply the element inside Body.
    // This makes the check a round trip through writer and reader.
    const auto leida = LeeRespuesta(xml);
    ASSERT_TRUE(leida.ok) << leida.error.toStdString();
    EXPECT_FALSE(leida.falla);
    EXPECT_EQ(leida.cuerpo.nombre, "FECompUltimoAutorizado");
    EXPECT_EQ(leida.cuerpo.Texto(u"Auth/Token"), raro);
    EXPECT_EQ(leida.cuerpo.Texto(u"PtoVta"), "5");
}

TEST(Soap, ReplyIsReadByLocalNameWhateverThePrefixes) {
    // Prefixed and bare names are mixed on purpose: PtoVta and the second Err have no namespace,
    // while their parents do. Matching on the qualified name or on the namespace would lose them.
    const auto r = LeeRespuesta(Envelope(
        "<r:FECompUltimoAutorizadoResponse xmlns:r=\"http://ar.gov.afip.dif.FEV1/\">"
        "<r:FECompUltimoAutorizadoResult><PtoVta>5</PtoVta>"
        "<r:Errors><r:Err><r:Code>600</r:Code><r:Msg>No autorizado</r:Msg></r:Err>"
        "<Err><Code>10015</Code><Msg><![CDATA[a < b]]></Msg></Err></r:Errors>"
        "</r:FECompUltimoAutorizadoResult></r:FECompUltimoAutorizadoResponse>"));
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    const Nodo* res = r.cuerpo.Hijo(u"FECompUltimoAutorizadoResult");
    ASSERT_NE(res, nullptr);
    EXPECT_EQ(res->Texto(u"PtoVta"), "5");
    // A missing element reads as empty text, whether the last step is absent, as here, or an
    // earlier one, as Nada in the next path. Callers can't tell it from an element that is present
    // but empty.
    EXPECT_EQ(res->Texto(u"CbteNro"), "");
    EXPECT_EQ(res->Texto(u"Errors/Nada/Code"), "");
    const auto errs = res->Todos(u"Errors/Err");
    ASSERT_EQ(errs.size(), 2);
    EXPECT_EQ(errs[0]->Texto(u"Code"), "600");
    EXPECT_EQ(errs[1]->Texto(u"Msg"), "a < b");
}

TEST(Soap, FaultGivesItsCodeAndText) {
    // The prefix ns1 occurs only inside the text of faultcode, so it is kept as part of the code
    // and not resolved as a namespace.
    const auto r = LeeRespuesta(Envelope("<s:Fault><faultcode xmlns:ns1=\"x\">ns1:coe.alreadyAuthenticated</faultcode>"
                                         "<faultstring>El CEE ya posee un TA valido</faultstring></s:Fault>"));
    // A fault is still a reply that was read properly: ok stays true and falla tells it apart, so
    // callers need to look at both.
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(r.falla);
    EXPECT_EQ(r.codigoFalla, "ns1:coe.alreadyAuthenticated");
    EXPECT_EQ(r.textoFalla, "El CEE ya posee un TA valido");
}

TEST(Soap, MalformedRepliesAreRefusedWithTheirReason) {
    // The filler alone is kMaxCuerpo bytes long, so the tags around it push the reply over the
    // limit.
    QByteArray grande = Envelope("<R><T>" + QByteArray(net::kMaxCuerpo, 'x') + "</T></R>");
    QByteArray profundo;
    // The 200 levels are opened and closed in balance, leaving depth as the only ground for
    // refusal.
    for (int i = 0; i < 200; ++i) profundo += "<a>";
    for (int i = 0; i < 200; ++i) profundo += "</a>";
    const struct {
        const char* caso;
        QByteArray xml;
        const char* motivo;
    } casos[] = {
        {"entity expansion in a DTD",
         "<?xml version=\"1.0\"?><!DOCTYPE s:Envelope [<!ENTITY a \"aaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]>" + Envelope("<R>&b;</R>"),
         "DTD"},
        {"external entity", "<!DOCTYPE r SYSTEM \"file:///etc/passwd\">" + Envelope("<R/>"), "DTD"},
        {"over 2 MB", grande, "2 MB"},
        {"not XML", "HTTP error <html>", "XML"},
        {"cut short", Envelope("<R><T>1</T></R>").left(60), "XML"},
        {"empty", "", "XML"},
        {"no Body", "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><R/></s:Envelope>", "Body"},
        {"not an envelope", "<Body><R/></Body>", "Body"},
        {"empty Body", Envelope(""), "respuesta"},
        {"nested too deep", Envelope(profundo), "anida"},
    };
    // motivo is just a fragment of the expected message, so the wording around it may change. The
    // cut at 60 bytes falls inside the envelope's namespace address, before the first tag is
    // complete.
    for (const auto& c : casos) {
        const auto r = LeeRespuesta(c.xml);
        EXPECT_FALSE(r.ok) << c.caso;
        EXPECT_TRUE(r.error.contains(QLatin1String(c.motivo))) << c.caso << ": " << r.error.toStdString();
    }
    // The plain-document reader refuses the same way.
    Nodo raiz;
    QString error;
    // Relies on the DTD case staying first in the table.
    EXPECT_FALSE(LeeDocumento(casos[0].xml, raiz, &error));
    EXPECT_TRUE(error.contains(QLatin1String("DTD")));
}

TEST(Soap, LoginTicketInsideTheReturnTextIsReadAsADocument) {
    const QByteArray ticket =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><loginTicketResponse version=\"1.0\"><header>"
        "<expirationTime>2026-12-21T06:00:00.000-03:00</expirationTime></header>"
        "<credentials><token>T&amp;1</token><sign>S==</sign></credentials></loginTicketResponse>";
    QByteArray escapado = ticket;
    // The ampersand has to be replaced first; done last, it would escape the & of the new &lt; and
    // &gt; again. The token's T&amp;1 becomes T&amp;amp;1.
    escapado.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;");
    const auto r = LeeRespuesta(Envelope("<loginCmsResponse xmlns=\"http://wsaa\"><loginCmsReturn>" + escapado
                                         + "</loginCmsReturn></loginCmsResponse>"));
    ASSERT_TRUE(r.ok);
    Nodo doc;
    QString error;
    // Reading the envelope removes one level of escaping and leaves T&amp;1 in the ticket's text;
    // this second parse yields T&1.
    ASSERT_TRUE(LeeDocumento(r.cuerpo.Texto(u"loginCmsReturn").toUtf8(), doc, &error)) << error.toStdString();
    EXPECT_EQ(doc.nombre, "loginTicketResponse");
    EXPECT_EQ(doc.Texto(u"credentials/token"), "T&1");
    EXPECT_EQ(doc.Texto(u"header/expirationTime"), "2026-12-21T06:00:00.000-03:00");
}
