/*
 * Runs HTTP requests on a curl multi handle that moves only while Poll, PollFor or Drive is
 * called. Send builds a curl easy handle and a shared State holding what curl points into, then
 * lists it in inFlight, or in refused if it never started. Poll drains both lists: it fills in the
 * response, frees the curl objects and runs the callbacks last. Drive moves bytes but leaves
 * curl's completion messages queued, so a later Poll still reports them. Main keeps one shared
 * client tied to the frame loop and the network wait.
 */
#include "engine/net/http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>

#include "engine/core/frame_loop.h"
#include "engine/core/reset.h"
#include "engine/net/network_wait.h"
#include "engine/net/reachability.h"

namespace engine::net {

namespace {

// Sizes are compared first because this form of std::equal would read past a shorter b. The casts
// matter: tolower is undefined for negative char values.
bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

std::string HttpResponse::Header(std::string_view name) const {
    for (const auto& [key, value] : headers)
        if (SameName(key, name)) return value;
    return {};
}

// Shared by the handle copies and the client's lists. Curl holds raw pointers to it and its
// buffers, so it must stay alive and in place until its easy handle is released.
struct HttpHandle::State {
    HttpClient::Callback callback;
    HttpResponse response;
    bool done = false;
    // Live only while in flight:
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    curl_mime* mime = nullptr;
    std::string body;  // curl reads the body from here, so it must outlive the transfer
    char errorBuffer[CURL_ERROR_SIZE] = {};

    // An easy handle that was added to the multi handle must be removed from it before this call.
    // The pointers are nulled, so a second call does nothing.
    void Release() {
        if (headerList) curl_slist_free_all(headerList);
        if (mime) curl_mime_free(mime);
        if (easy) curl_easy_cleanup(easy);
        headerList = nullptr;
        mime = nullptr;
        easy = nullptr;
    }
};

bool HttpHandle::IsDone() const { return state_ && state_->done; }

const HttpResponse& HttpHandle::Response() const {
    // A default-made handle reads as a failed request; being static, the reference stays valid
    // after the handle is gone.
    static const HttpResponse kNone = [] {
        HttpResponse r;
        r.networkError = true;
        r.errorText = "no request";
        return r;
    }();
    return state_ ? state_->response : kNone;
}

struct HttpClient::Impl {
    CURLM* multi = nullptr;
    std::vector<std::shared_ptr<HttpHandle::State>> inFlight;
    // Requests refused before they were sent (network switched off); reported at the next Poll.
    std::vector<std::shared_ptr<HttpHandle::State>> refused;

    // Curl takes any return value other than the byte count as a write error and aborts the
    // transfer.
    static size_t OnBody(char* data, size_t size, size_t count, void* user) {
        static_cast<HttpHandle::State*>(user)->response.body.append(data, size * count);
        return size * count;
    }

    static size_t OnHeader(char* data, size_t size, size_t count, void* user) {
        auto& response = static_cast<HttpHandle::State*>(user)->response;
        std::string_view line(data, size * count);
        if (line.starts_with("HTTP/")) {
            response.headers.clear();  // a new status line (after "100 Continue") starts afresh
            return size * count;
        }
        // Only the first colon splits: "X-Time: 10:20" gives "X-Time" and "10:20". The blank line
        // that ends the headers has no colon and is skipped, still reporting its full size so that
        // curl carries on.
        auto colon = line.find(':');
        if (colon == std::string_view::npos) return size * count;
        auto trim = [](std::string_view s) {
            while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
            while (!s.empty() && (s.back() == '\r' || s.back() == '\n' || s.back() == ' ')) s.remove_suffix(1);
            return s;
        };
        response.headers.emplace_back(std::string(trim(line.substr(0, colon))),
                                      std::string(trim(line.substr(colon + 1))));
        return size * count;
    }

    // Done is set before the callback runs, so a Cancel of the same request from inside it returns
    // at once. Moving the callback out of the state frees its captures afterwards, even if they
    // hold a handle to this very request.
    void Finish(const std::shared_ptr<HttpHandle::State>& state) {
        state->done = true;
        auto callback = std::move(state->callback);
        state->callback = nullptr;
        if (callback) callback(state->response);
    }
};

HttpClient::HttpClient() : impl_(std::make_unique<Impl>()) {
    GlobalInit();
    impl_->multi = curl_multi_init();
}

HttpClient::~HttpClient() {
    // Easy handles have to leave the multi handle before either is cleaned up. Refused states need
    // nothing here, as Send already released theirs.
    for (auto& state : impl_->inFlight) {
        curl_multi_remove_handle(impl_->multi, state->easy);
        state->Release();
    }
    curl_multi_cleanup(impl_->multi);
}

HttpHandle HttpClient::Send(HttpRequest request, Callback callback) {
    auto state = std::make_shared<HttpHandle::State>();
    state->callback = std::move(callback);

    CURL* easy = curl_easy_init();
    state->easy = easy;
    // Curl copies this string, so the request may go away when Send returns; the header list and
    // the body are not copied and therefore live in the state.
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, state->errorBuffer);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Impl::OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, state.get());
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Impl::OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, state.get());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // With zero, neither option is set and curl's own default connect limit still applies.
    if (request.timeout.count() > 0) {
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout.count()));
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.timeout.count()));
    }

    bool hasContentType = false;
    for (const auto& [name, value] : request.headers) {
        if (SameName(name, "Content-Type")) hasContentType = true;
        state->headerList = curl_slist_append(state->headerList, (name + ": " + value).c_str());
    }
    // A Content-Type among the caller's headers wins. Multipart is left to curl, which has to
    // write the boundary into that header itself.
    if (request.method != HttpMethod::Get && !request.contentType.empty() && !hasContentType &&
        request.multipart.empty())
        state->headerList = curl_slist_append(state->headerList, ("Content-Type: " + request.contentType).c_str());
    // No "Expect: 100-continue" round trip before larger bodies.
    state->headerList = curl_slist_append(state->headerList, "Expect:");
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, state->headerList);

    switch (request.method) {
        case HttpMethod::Get:
            curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
            break;
        case HttpMethod::Post:
        case HttpMethod::Put:
            if (!request.multipart.empty()) {
                state->mime = curl_mime_init(easy);
                for (const auto& part : request.multipart) {
                    curl_mimepart* p = curl_mime_addpart(state->mime);
                    curl_mime_name(p, part.name.c_str());
                    curl_mime_data(p, part.value.data(), part.value.size());
                    if (!part.fileName.empty()) curl_mime_filename(p, part.fileName.c_str());
                    if (!part.contentType.empty()) curl_mime_type(p, part.contentType.c_str());
                }
                curl_easy_setopt(easy, CURLOPT_MIMEPOST, state->mime);
            } else {
                // Move first, then take the pointer: a short string's bytes change address when
                // moved. The explicit size lets a body with zero bytes in it go out whole.
                state->body = std::move(request.body);
                curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(state->body.size()));
                curl_easy_setopt(easy, CURLOPT_POSTFIELDS, state->body.data());
            }
            // The body options make this a POST; this replaces just the method word.
            if (request.method == HttpMethod::Put) curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "PUT");
            break;
    }

    if (Reachability::SwitchedOff()) {
        state->response.networkError = true;
        state->response.errorText = "network unreachable";
        state->Release();
        // Done stays false, so the next Poll runs the callback and Send never calls back itself.
        impl_->refused.push_back(state);
        return HttpHandle(state);
    }
    if (curl_multi_add_handle(impl_->multi, easy) != CURLM_OK) {
        state->response.networkError = true;
        state->response.errorText = "request could not be started";
        state->Release();
        impl_->refused.push_back(state);
        return HttpHandle(state);
    }
    impl_->inFlight.push_back(state);
    return HttpHandle(state);
}

// The state may be in inFlight, in refused, or in neither: when a callback cancels a request that
// finished in the same Poll, it is only in Poll's local list. Setting done makes Poll skip it
// there.
void HttpClient::Cancel(const HttpHandle& handle) {
    auto& state = handle.state_;
    if (!state || state->done) return;
    auto& list = impl_->inFlight;
    auto it = std::find(list.begin(), list.end(), state);
    if (it != list.end()) {
        curl_multi_remove_handle(impl_->multi, state->easy);
        state->Release();
        list.erase(it);
    }
    std::erase(impl_->refused, state);
    state->callback = nullptr;
    state->response.networkError = true;
    state->response.errorText = "cancelled";
    state->done = true;
}

void HttpClient::Poll() {
    std::vector<std::shared_ptr<HttpHandle::State>> finished;
    // Swapping empties refused first, so a request refused during a callback waits for the next
    // Poll.
    finished.swap(impl_->refused);

    if (!impl_->inFlight.empty()) {
        int running = 0;
        curl_multi_perform(impl_->multi, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(impl_->multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            CURL* easy = msg->easy_handle;
            auto it = std::find_if(impl_->inFlight.begin(), impl_->inFlight.end(),
                                   [easy](const auto& s) { return s->easy == easy; });
            if (it == impl_->inFlight.end()) continue;
            // This copy keeps the state alive once the list entry is erased.
            auto state = *it;
            impl_->inFlight.erase(it);
            auto& response = state->response;
            if (msg->data.result == CURLE_OK) {
                curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.status);
            } else {
                response.networkError = true;
                response.errorText = state->errorBuffer[0] ? state->errorBuffer : curl_easy_strerror(msg->data.result);
                // A status line seen before the failure marks the reply as cut short: a 200 that
                // breaks off midway gives cutShort true and status 0, while a refused connection
                // gives cutShort false.
                long began = 0;
                curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &began);
                response.cutShort = began > 0;
                response.status = 0;
            }
            // This call invalidates msg, so its result is read above; the easy handle is freed
            // only after it.
            curl_multi_remove_handle(impl_->multi, easy);
            state->Release();
            finished.push_back(std::move(state));
        }
    }
    // Callbacks run last: they may start new requests or cancel others.
    for (auto& state : finished)
        if (!state->done) impl_->Finish(state);
}

void HttpClient::PollFor(std::chrono::milliseconds wait) {
    // A refused request already has its outcome and an empty list has nothing to wait for, so
    // neither blocks.
    if (impl_->inFlight.empty() || !impl_->refused.empty()) {
        Poll();
        return;
    }
    curl_multi_poll(impl_->multi, nullptr, 0, static_cast<int>(wait.count()), nullptr);
    Poll();
}

std::size_t HttpClient::InFlight() const { return impl_->inFlight.size() + impl_->refused.size(); }

// Says false once no transfer is running, though finished ones stay in inFlight until Poll
// collects them. With two in flight and one complete, running is 1 and the answer is true.
bool HttpClient::Drive(std::chrono::milliseconds wait) {
    if (impl_->inFlight.empty()) return false;
    if (wait.count() > 0) curl_multi_poll(impl_->multi, nullptr, 0, static_cast<int>(wait.count()), nullptr);
    int running = 0;
    curl_multi_perform(impl_->multi, &running);
    return running > 0;
}

namespace {
// A zero id means nothing is registered.
struct MainClient {
    std::unique_ptr<HttpClient> client;
    int pollHook = 0;
    int waitSource = 0;
};
MainClient& MainSlot() {
    static MainClient slot;
    return slot;
}
}  // namespace

HttpClient& HttpClient::Main() {
    auto& slot = MainSlot();
    if (!slot.client) {
        slot.client = std::make_unique<HttpClient>();
        // The shared client answers on the main thread, at the start of every frame.
        slot.pollHook = FrameLoop::AddHook(FramePhase::Services, [] {
            if (auto& c = MainSlot().client) c->Poll();
        });
        slot.waitSource = NetworkWait::Add([](std::chrono::milliseconds wait) {
            // The slot is looked up on every call instead of capturing the client. NetworkWait
            // drives a copy of its source list, so this can still be called after ResetMain has
            // emptied the slot.
            auto& c = MainSlot().client;
            return c && c->Drive(wait);
        });
        Resets::Register(&slot, [] { ResetMain(); });
    }
    return *slot.client;
}

// Both registrations go before the client does. References from an earlier Main() dangle
// afterwards; the next Main() builds and registers a new client.
void HttpClient::ResetMain() {
    auto& slot = MainSlot();
    if (slot.pollHook) FrameLoop::RemoveHook(slot.pollHook);
    slot.pollHook = 0;
    if (slot.waitSource) NetworkWait::Remove(slot.waitSource);
    slot.waitSource = 0;
    slot.client.reset();
}

}  // namespace engine::net
