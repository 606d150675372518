#include "account/InitialData.h"

#include "account/Account.h"
#include "app/log/Log.h"
#include "app/storage/DiskStorage.h"

InitialData::InitialData()
    : datacenters(std::make_shared<Datacenters>())
    , ipGroups(std::make_shared<IpGroupMap>())
    , cities(8)
{
    cities.max_load_factor(1.0f);
}

QString textOf(const libbrevano::Text& text)
{
    return text.data && text.size ? QString::fromUtf8(text.data, static_cast<qsizetype>(text.size)) : QString();
}

void toAccountInfo(InitialData& data, const libbrevano::AuthenticationResponse& reply)
{
    data.firstReplyFlag = reply.first_flag;
    data.secondReplyFlag = reply.second_flag;
    data.authError = textOf(reply.error);
    data.replyJson = textOf(reply.reply_json);
    data.ispContractName = textOf(reply.isp_contract_name);
    data.ispContractImageUrl = textOf(reply.isp_contract_image_url);
    data.userId = reply.user_id;
    data.sessionId = textOf(reply.session_id);
    data.replyNumber = reply.reply_number;
    data.replyOption = reply.reply_option;
    data.email = textOf(reply.email);
    data.region = textOf(reply.region);
    data.country = textOf(reply.country);
    data.countryCode = textOf(reply.country_code);
    data.city = textOf(reply.city);
    data.asn = textOf(reply.asn);
    data.isp = textOf(reply.isp);
    data.ip = textOf(reply.ip);
    if (reply.ping_rule) {
        const auto& r = *reply.ping_rule;
        data.pingRule = PingRule { r.use_icmp, r.use_tcp, r.use_udp, r.use_ipv4, r.use_ipv6,
            r.ping_only_bridges_in_fs_continent, r.rate_limit, r.threads_min, r.threads_max };
    }
}

void applyIspContract(const InitialData* data, Account& account, DiskStorage& storage)
{
    account.ispContract.reset();
    if (!data || data->ispContractName.isEmpty()) {
        LOG(debug, "ISP contract is not used");
        return;
    }
    IspContract contract;
    contract.name = data->ispContractName;
    contract.imageUrl = data->ispContractImageUrl;
    contract.updated = storage.ispContract.name.read().toString() != contract.name;
    // Not kept, the contract counts as new again at the next sign-in: one more notice, no loss.
    if (contract.updated && !storage.ispContract.name.write(contract.name))
        LOG(warning, "ISP contract not stored: it is announced again next time");
    account.ispContract = contract;
    LOG(debug, makeFormat("ISP contract: %1%") % contract.name.toStdString());
}
