#include "runtime/http/WebServiceContext.h"

namespace {
WebServiceContext* installed = nullptr;
}

WebServiceContext* WebServiceContext::current()
{
    return installed;
}

void WebServiceContext::setCurrent(WebServiceContext* context)
{
    installed = context;
}
