#pragma once

#include <memory>
#include <string>

#include "board/src/crypto.h"
#include "board/src/service.h"

namespace httplib {
class Server;
}

namespace board {

struct ServerOptions {
  std::string host = "127.0.0.1";
  int port = 8080;     // 0: any free port (printed)
  std::string webDir;  // served at / when set
  int threads = 8;
  bool behindProxy = false;  // the client's address is the last of X-Forwarded-For
  int clockSkew = 600;       // seconds a signed time may be off
  std::string addressKeyFile;
};

// The HTTP face of the board: every route at /v1/... and at /board/v1/....
class Server {
 public:
  Server(Board& board, ServerOptions options);
  ~Server();
  // Binds; the port actually bound (options.port 0 picks one).
  int Bind();
  // Serves until Stop.
  void Serve();
  void Stop();

 private:
  void Routes();

  Board& board_;
  ServerOptions options_;
  AddressHasher addresses_;
  std::unique_ptr<httplib::Server> http_;
};

}  // namespace board
