#!/usr/bin/env bash
# The update road end to end on one machine, as the README shows it: a key
# pair, a pack with a changed text, served over HTTP and HTTPS on the
# loopback, and the real program downloading, verifying and mounting it.
# Usage: atualizacao_local.sh PACOTE_BIN DUELO_BIN SOURCE_DIR
set -euo pipefail
pacote=$1 duelo=$2 fonte=$3
tmp=$(mktemp -d)
servidor=
trap '[ -n "$servidor" ] && kill "$servidor" 2>/dev/null; rm -rf "$tmp"' EXIT

"$pacote" chaves --privada "$tmp/privada.pem" --publica "$tmp/publica.pem"
"$pacote" certificado --certificado "$tmp/cert.pem" --chave "$tmp/cert_chave.pem"
mkdir -p "$tmp/conteudo/i18n/pt_BR"
sed 's/"comum.logo_1": *"[^"]*"/"comum.logo_1": "TITULO NOVO"/' "$fonte/i18n/pt_BR/comum.json" \
  > "$tmp/conteudo/i18n/pt_BR/comum.json"
grep -q 'TITULO NOVO' "$tmp/conteudo/i18n/pt_BR/comum.json"
"$pacote" fazer --pasta "$tmp/conteudo" --privada "$tmp/privada.pem" --versao 9.0.1 --base 1 --saida "$tmp/site"

porta_livre() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])' 2>/dev/null || echo $((20000 + RANDOM % 20000)); }

for esquema in http https; do
  porta=$(porta_livre)
  extra=()
  [ "$esquema" = https ] && extra=(--certificado "$tmp/cert.pem" --chave "$tmp/cert_chave.pem")
  "$pacote" servir --saida "$tmp/site" --porta "$porta" "${extra[@]}" > "$tmp/servidor.log" 2>&1 &
  servidor=$!
  for _ in $(seq 50); do grep -q servindo "$tmp/servidor.log" && break; sleep 0.1; done
  ca=()
  [ "$esquema" = https ] && ca=(--boot-ca="$tmp/cert.pem")
  rm -rf "$tmp/dados"
  # The program runs headless until the pack is mounted, then is stopped.
  "$duelo" --headless --frames=1000000 --user-data="$tmp/dados" --boot-base=1 \
    --boot-host="$esquema://127.0.0.1:$porta" --boot-chave="$tmp/publica.pem" "${ca[@]}" > "$tmp/duelo.log" 2>&1 &
  jogo=$!
  for _ in $(seq 300); do grep -q 'pacote 9.0.1 carregado' "$tmp/duelo.log" && break; sleep 0.1; done
  kill "$jogo" 2>/dev/null || true
  wait "$jogo" 2>/dev/null || true
  kill "$servidor" 2>/dev/null || true
  wait "$servidor" 2>/dev/null || true
  servidor=
  if ! grep -q 'pacote 9.0.1 carregado' "$tmp/duelo.log"; then
    echo "FALHOU ($esquema): o pacote não foi montado"
    cat "$tmp/duelo.log" "$tmp/servidor.log"
    exit 1
  fi
  grep -q 'GET /pacotes/conteudo.pck 200' "$tmp/servidor.log"
  echo "$esquema: baixado, verificado e montado"
done
