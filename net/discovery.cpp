// DNS-SD browsing and advertising through the Avahi client library, run on the UI thread.
#include "net/discovery.h"

#include "net/avahi_poll.h"

#include <avahi-client/client.h>
#include <avahi-client/lookup.h>
#include <avahi-client/publish.h>
#include <avahi-common/address.h>
#include <avahi-common/alternative.h>
#include <avahi-common/error.h>
#include <avahi-common/malloc.h>
#include <avahi-common/strlst.h>

#include <QObject>

#include <net/if.h>

#include <algorithm>
#include <map>
#include <tuple>

namespace gemino::discovery {
namespace {

// A DNS label holds at most 63 bytes; a name is cut there without splitting a UTF-8 character.
std::string ServiceName(const std::string& player) {
  std::string name = player.empty() ? std::string("gemino") : player;
  constexpr std::size_t kMaxLabel = 63;
  if (name.size() > kMaxLabel) {
    std::size_t cut = kMaxLabel;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    name.resize(cut);
  }
  return name;
}

std::string TxtValue(AvahiStringList* txt, const char* key) {
  AvahiStringList* item = avahi_string_list_find(txt, key);
  if (item == nullptr) return {};
  char* k = nullptr;
  char* v = nullptr;
  std::string value;
  if (avahi_string_list_get_pair(item, &k, &v, nullptr) == 0 && v != nullptr) value = v;
  avahi_free(k);
  avahi_free(v);
  return value;
}

// Which of a game's addresses to connect to: IPv4 reaches the most peers (and every design-only
// peer); a link-local IPv6 address needs its interface named and works on this link only.
int AddressRank(const AvahiAddress& a) {
  if (a.proto == AVAHI_PROTO_INET) return 3;
  const auto* b = a.data.ipv6.address;
  const bool linkLocal = b[0] == 0xFE && (b[1] & 0xC0) == 0x80;
  return linkLocal ? 1 : 2;
}

std::string AddressText(const AvahiAddress& a, AvahiIfIndex interface) {
  char text[AVAHI_ADDRESS_STR_MAX] = {};
  avahi_address_snprint(text, sizeof text, &a);
  std::string result = text;
  if (AddressRank(a) == 1) {
    // Named as a player knows the interface ("%eth0"); its number when it has no name here.
    char name[IF_NAMESIZE] = {};
    const bool named = interface > 0 && if_indextoname(static_cast<unsigned>(interface), name);
    result += "%" + (named ? std::string(name) : std::to_string(interface));
  }
  return result;
}

}  // namespace

// ---- browser ----------------------------------------------------------------------------------

struct GameBrowser::Impl {
  using Key = std::tuple<AvahiIfIndex, AvahiProtocol, std::string>;  // one sighting of a service
  using Where = std::pair<AvahiIfIndex, AvahiProtocol>;
  struct Entry {
    FoundGame game;
    int rank = 0;
  };

  AvahiClient* client = nullptr;
  AvahiServiceBrowser* browser = nullptr;
  State state = State::Searching;
  std::map<Key, AvahiServiceResolver*> resolving;
  // Each service's sightings, one per interface and address family.
  std::map<std::string, std::map<Where, Entry>> sightings;
  std::vector<FoundGame> games;
  std::function<void()> onChange;
  QObject guard;  // ends a queued failure with the browser

  ~Impl() { Stop(); }

  // Avahi may not be torn down from inside its own callbacks.
  void FailLater() {
    QMetaObject::invokeMethod(
        &guard, [this] { Fail(); }, Qt::QueuedConnection);
  }

  void Stop() {
    for (auto& [key, r] : resolving) avahi_service_resolver_free(r);
    resolving.clear();
    if (browser != nullptr) avahi_service_browser_free(browser);
    browser = nullptr;
    if (client != nullptr) avahi_client_free(client);
    client = nullptr;
  }

  void Changed() {
    if (onChange) onChange();
  }

  void Fail() {
    Stop();
    sightings.clear();
    games.clear();
    state = State::Unavailable;
    Changed();
  }

  // One line per service name, with its best address, in the order the names were first seen.
  // Only the service whose sightings changed is looked at: a network with many games announced
  // answers one at a time, and each answer must not cost the whole list.
  void Update(const std::string& service) {
    const auto listed = std::find_if(games.begin(), games.end(), [&service](const FoundGame& g) {
      return g.service == service;
    });
    const auto seen = sightings.find(service);
    if (seen == sightings.end() || seen->second.empty()) {
      if (seen != sightings.end()) sightings.erase(seen);
      if (listed == games.end()) return;
      games.erase(listed);
    } else {
      const FoundGame& best = Best(seen->second);
      if (listed == games.end()) {
        games.push_back(best);
      } else if (*listed == best) {
        return;
      } else {
        *listed = best;
      }
    }
    Changed();
  }

  static const FoundGame& Best(const std::map<Where, Entry>& entries) {
    const Entry* best = nullptr;
    for (const auto& [where, entry] : entries) {
      if (best == nullptr || entry.rank > best->rank) best = &entry;
    }
    return best->game;
  }

  static void OnClient(AvahiClient* /*c*/, AvahiClientState s, void* userdata) {
    auto* self = static_cast<Impl*>(userdata);
    if (s == AVAHI_CLIENT_FAILURE && self->client != nullptr) self->FailLater();
  }

  static void OnBrowse(AvahiServiceBrowser* /*b*/, AvahiIfIndex interface, AvahiProtocol protocol,
                       AvahiBrowserEvent event, const char* name, const char* type,
                       const char* domain, AvahiLookupResultFlags /*flags*/, void* userdata) {
    auto* self = static_cast<Impl*>(userdata);
    switch (event) {
      case AVAHI_BROWSER_NEW: {
        const Key key{interface, protocol, name};
        if (self->resolving.count(key) != 0) break;
        // The address asked for is the one of the family the service was seen on.
        if (AvahiServiceResolver* r =
                avahi_service_resolver_new(self->client, interface, protocol, name, type, domain,
                                           protocol, AvahiLookupFlags(0), OnResolve, self)) {
          self->resolving[key] = r;
        }
        break;
      }
      case AVAHI_BROWSER_REMOVE: {
        const Key key{interface, protocol, name};
        if (auto it = self->resolving.find(key); it != self->resolving.end()) {
          avahi_service_resolver_free(it->second);
          self->resolving.erase(it);
        }
        if (auto seen = self->sightings.find(name); seen != self->sightings.end()) {
          if (seen->second.erase({interface, protocol}) != 0) self->Update(name);
        }
        break;
      }
      case AVAHI_BROWSER_FAILURE:
        self->FailLater();
        break;
      default:
        break;
    }
  }

  static void OnResolve(AvahiServiceResolver* r, AvahiIfIndex interface, AvahiProtocol protocol,
                        AvahiResolverEvent event, const char* name, const char* /*type*/,
                        const char* /*domain*/, const char* hostName, const AvahiAddress* a,
                        uint16_t port, AvahiStringList* txt, AvahiLookupResultFlags /*flags*/,
                        void* userdata) {
    auto* self = static_cast<Impl*>(userdata);
    const Key key{interface, protocol, name};
    self->resolving.erase(key);
    if (event == AVAHI_RESOLVER_FOUND && a != nullptr) {
      Entry entry;
      entry.game.service = name;
      entry.game.host = hostName != nullptr ? hostName : "";
      entry.game.address = AddressText(*a, interface);
      entry.game.port = port;
      entry.game.player = TxtValue(txt, "player");
      entry.game.cardSet = TxtValue(txt, "cards");
      entry.game.protocol = std::atoi(TxtValue(txt, "protocol").c_str());
      entry.rank = AddressRank(*a);
      self->sightings[name][{interface, protocol}] = std::move(entry);
      self->Update(name);
    }
    // A service that cannot be resolved is not listed: there is nothing to connect to.
    avahi_service_resolver_free(r);
  }
};

GameBrowser::GameBrowser() : m_pImpl(std::make_unique<Impl>()) {
  Impl& impl = *m_pImpl;
  int error = 0;
  impl.client = avahi_client_new(QtAvahiPoll(), AvahiClientFlags(0), Impl::OnClient, &impl, &error);
  if (impl.client != nullptr) {
    impl.browser =
        avahi_service_browser_new(impl.client, AVAHI_IF_UNSPEC, AVAHI_PROTO_UNSPEC, kServiceType,
                                  nullptr, AvahiLookupFlags(0), Impl::OnBrowse, &impl);
  }
  if (impl.browser == nullptr) {
    impl.Stop();
    impl.state = State::Unavailable;
  }
}

GameBrowser::~GameBrowser() = default;

GameBrowser::State GameBrowser::GetState() const {
  return m_pImpl->state;
}

const std::vector<FoundGame>& GameBrowser::Games() const {
  return m_pImpl->games;
}

void GameBrowser::SetOnChange(std::function<void()> onChange) {
  m_pImpl->onChange = std::move(onChange);
}

// ---- advertiser -------------------------------------------------------------------------------

struct GameAdvertiser::Impl {
  std::string name;
  std::string player;
  std::string cardSet;
  unsigned short port = 0;
  AvahiClient* client = nullptr;
  AvahiEntryGroup* group = nullptr;
  bool published = false;

  ~Impl() {
    // Freeing the group withdraws the service at once (a goodbye packet), the client the rest.
    if (group != nullptr) avahi_entry_group_free(group);
    if (client != nullptr) avahi_client_free(client);
  }

  void Publish(AvahiClient* c) {
    if (group == nullptr) group = avahi_entry_group_new(c, OnGroup, this);
    if (group == nullptr || !avahi_entry_group_is_empty(group)) return;
    const std::string protocol = "protocol=" + std::to_string(kProtocolVersion);
    const std::string playerTxt = "player=" + player;
    const std::string cardsTxt = "cards=" + cardSet;
    for (;;) {
      const int rc = avahi_entry_group_add_service(
          group, AVAHI_IF_UNSPEC, AVAHI_PROTO_UNSPEC, AvahiPublishFlags(0), name.c_str(),
          kServiceType, nullptr, nullptr, port, "txtvers=1", protocol.c_str(), playerTxt.c_str(),
          cardsTxt.c_str(), nullptr);
      if (rc != AVAHI_ERR_COLLISION) break;
      Rename();
    }
    avahi_entry_group_commit(group);
  }

  // Another game on the network has this name already: take the next free one ("Anna #2").
  void Rename() {
    char* alternative = avahi_alternative_service_name(name.c_str());
    name = alternative;
    avahi_free(alternative);
  }

  static void OnGroup(AvahiEntryGroup* g, AvahiEntryGroupState state, void* userdata) {
    auto* self = static_cast<Impl*>(userdata);
    self->published = state == AVAHI_ENTRY_GROUP_ESTABLISHED;
    if (state == AVAHI_ENTRY_GROUP_COLLISION) {
      self->Rename();
      avahi_entry_group_reset(g);
      self->Publish(avahi_entry_group_get_client(g));
    }
  }

  static void OnClient(AvahiClient* c, AvahiClientState state, void* userdata) {
    auto* self = static_cast<Impl*>(userdata);
    switch (state) {
      case AVAHI_CLIENT_S_RUNNING:
        self->Publish(c);
        break;
      case AVAHI_CLIENT_S_COLLISION:
      case AVAHI_CLIENT_S_REGISTERING:
        // The host is renamed or registering again: the service follows once it runs.
        if (self->group != nullptr) avahi_entry_group_reset(self->group);
        self->published = false;
        break;
      default:
        self->published = false;
        break;
    }
  }
};

GameAdvertiser::GameAdvertiser(const std::string& player, const std::string& cardSet,
                               unsigned short port)
    : m_pImpl(std::make_unique<Impl>()) {
  Impl& impl = *m_pImpl;
  impl.name = ServiceName(player);
  impl.player = player;
  impl.cardSet = cardSet;
  impl.port = port;
  int error = 0;
  // The running state is announced from inside this call, so the service is added there.
  impl.client = avahi_client_new(QtAvahiPoll(), AvahiClientFlags(0), Impl::OnClient, &impl, &error);
}

GameAdvertiser::~GameAdvertiser() = default;

bool GameAdvertiser::IsPublished() const {
  return m_pImpl->published;
}

}  // namespace gemino::discovery
