// Expat hardening shared by the engine's XML readers.
// Debian builds expat with DTD support, but only its private config header says so; the
// amplification setters are declared only when XML_DTD is defined.
#ifndef XML_DTD
#define XML_DTD 1
#endif
#include "engine/core/ExpatHardening.h"

namespace engine {
namespace {

// Our documents never declare entities, so amplification past this is an attack.
constexpr float kMaxAmplification = 8.0f;
constexpr unsigned long long kAmplificationThresholdBytes = 64 * 1024;

ExpatRejectSink* sinkOf(void* userData) {
    return static_cast<ExpatRejectSink*>(userData);
}

// The standard property-list DOCTYPE line names an external DTD that is never fetched; only an
// internal subset (where entities would be declared) is refused.
void XMLCALL onStartDoctype(void* userData, const XML_Char*, const XML_Char*, const XML_Char*,
                            int hasInternalSubset) {
    if (hasInternalSubset) sinkOf(userData)->reject("DTD internal subsets are not accepted");
}

void XMLCALL onEntityDecl(void* userData, const XML_Char*, int, const XML_Char*, int,
                          const XML_Char*, const XML_Char*, const XML_Char*, const XML_Char*) {
    sinkOf(userData)->reject("entity declarations are not accepted");
}

// Refusing here makes expat fail the parse with "error in processing external entity reference".
int XMLCALL onExternalEntityRef(XML_Parser, const XML_Char*, const XML_Char*, const XML_Char*,
                                const XML_Char*) {
    return XML_STATUS_ERROR;
}

}  // namespace

ExpatParserPtr createHardenedExpatParser(ExpatRejectSink* sink) {
    // No forced encoding: expat honours the document's declaration and always hands us UTF-8.
    ExpatParserPtr parser(XML_ParserCreate(nullptr));
    if (!parser) return parser;
    XML_Parser p = parser.get();
    XML_SetUserData(p, sink);
    XML_SetParamEntityParsing(p, XML_PARAM_ENTITY_PARSING_NEVER);
    XML_SetStartDoctypeDeclHandler(p, onStartDoctype);
    XML_SetEntityDeclHandler(p, onEntityDecl);
    XML_SetExternalEntityRefHandler(p, onExternalEntityRef);
#if XML_MAJOR_VERSION > 2 || (XML_MAJOR_VERSION == 2 && XML_MINOR_VERSION >= 4)
    XML_SetBillionLaughsAttackProtectionMaximumAmplification(p, kMaxAmplification);
    XML_SetBillionLaughsAttackProtectionActivationThreshold(p, kAmplificationThresholdBytes);
#endif
    return parser;
}

}  // namespace engine
