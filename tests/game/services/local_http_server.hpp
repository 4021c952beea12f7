#pragma once
// A tiny HTTP server on 127.0.0.1 for tests: records each request and answers with the
// status and body that the test chose for its path.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace sneakling_test {

struct RecordedRequest {
  std::string method, path, body;
  std::map<std::string, std::string> headers;  // names in lower case
};

class LocalHttpServer {
 public:
  struct Answer {
    int status = 200;
    std::string body;
  };

  LocalHttpServer() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    int yes = 1;
    ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(fd_, 16);
    socklen_t len = sizeof addr;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  ~LocalHttpServer() {
    stop_ = true;
    ::shutdown(fd_, SHUT_RDWR);
    ::close(fd_);
    thread_.join();
  }

  void Answer(const std::string& path, int status, std::string body) {
    std::lock_guard<std::mutex> l(m_);
    answers_[path] = {status, std::move(body)};
  }
  // `path` answers 200 and a body that goes on until the client hangs up, or until `cap`
  // bytes (a client that reads everything then sees the end).
  void AnswerEndlessly(const std::string& path, std::size_t cap) {
    std::lock_guard<std::mutex> l(m_);
    endless_[path] = cap;
  }
  // Body bytes the endless answers sent, and whether the client hung up before the cap.
  std::size_t endlessSent() const { return endlessSent_; }
  bool hungUpEarly() const { return hungUpEarly_; }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  std::vector<RecordedRequest> requests() {
    std::lock_guard<std::mutex> l(m_);
    return requests_;
  }

 private:
  void Serve() {
    while (!stop_) {
      const int c = ::accept(fd_, nullptr, nullptr);
      if (c < 0) return;
      Handle(c);
      ::close(c);
    }
  }
  void Handle(int c) {
    std::string data;
    char buf[4096];
    std::size_t headerEnd = std::string::npos;
    while (headerEnd == std::string::npos) {
      const ssize_t n = ::recv(c, buf, sizeof buf, 0);
      if (n <= 0) return;
      data.append(buf, static_cast<std::size_t>(n));
      headerEnd = data.find("\r\n\r\n");
    }
    RecordedRequest r;
    std::size_t lineEnd = data.find("\r\n");
    const std::string first = data.substr(0, lineEnd);
    r.method = first.substr(0, first.find(' '));
    r.path = first.substr(first.find(' ') + 1);
    r.path = r.path.substr(0, r.path.find(' '));
    std::size_t pos = lineEnd + 2;
    while (pos < headerEnd) {
      const std::size_t e = data.find("\r\n", pos);
      const std::string line = data.substr(pos, e - pos);
      const std::size_t colon = line.find(':');
      std::string key = line.substr(0, colon);
      for (char& ch : key) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      std::string value = colon + 1 < line.size() ? line.substr(colon + 1) : "";
      while (!value.empty() && value.front() == ' ') value.erase(0, 1);
      r.headers[key] = value;
      pos = e + 2;
    }
    const std::size_t length = r.headers.count("content-length") ? std::stoul(r.headers["content-length"]) : 0;
    r.body = data.substr(headerEnd + 4);
    while (r.body.size() < length) {
      const ssize_t n = ::recv(c, buf, sizeof buf, 0);
      if (n <= 0) break;
      r.body.append(buf, static_cast<std::size_t>(n));
    }
    struct Answer a;
    std::size_t endlessCap = 0;
    {
      std::lock_guard<std::mutex> l(m_);
      requests_.push_back(r);
      if (answers_.count(r.path)) a = answers_[r.path];
      if (endless_.count(r.path)) endlessCap = endless_[r.path];
    }
    if (endlessCap > 0) return SendEndlessly(c, endlessCap);
    const std::string reply = "HTTP/1.1 " + std::to_string(a.status) + " X\r\nContent-Length: " +
                              std::to_string(a.body.size()) + "\r\nConnection: close\r\n\r\n" + a.body;
    ::send(c, reply.data(), reply.size(), MSG_NOSIGNAL);
  }

  void SendEndlessly(int c, std::size_t cap) {
    const std::string head = "HTTP/1.1 200 X\r\nConnection: close\r\n\r\n";
    if (::send(c, head.data(), head.size(), MSG_NOSIGNAL) < 0) return;
    const std::string chunk(64 * 1024, 'x');
    while (!stop_ && endlessSent_ < cap) {
      const ssize_t n = ::send(c, chunk.data(), chunk.size(), MSG_NOSIGNAL);
      if (n <= 0) {
        hungUpEarly_ = true;
        return;
      }
      endlessSent_ += static_cast<std::size_t>(n);
    }
  }

  int fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
  std::mutex m_;
  std::map<std::string, struct Answer> answers_;
  std::map<std::string, std::size_t> endless_;
  std::atomic<std::size_t> endlessSent_{0};
  std::atomic<bool> hungUpEarly_{false};
  std::vector<RecordedRequest> requests_;
};

}  // namespace sneakling_test
