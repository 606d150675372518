/*
 * Answers current() from the installed context, or from an all-defaults fallback while none is
 * installed, so callers never get null.
 */
#include "catalogue/CatalogueContext.h"

#include <atomic>

namespace {

CatalogueContext noSession;
std::atomic<CatalogueContext*> installed { nullptr };

} // namespace

CatalogueContext& CatalogueContext::current()
{
    auto* context = installed.load();
    return context ? *context : noSession;
}

void CatalogueContext::setCurrent(CatalogueContext* context)
{
    installed.store(context);
}
