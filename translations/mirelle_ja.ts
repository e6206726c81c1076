<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja" sourcelanguage="en">
<context>
    <name>Alarm</name>
    <message>
        <source>1 day</source>
        <translation>1日</translation>
    </message>
    <message>
        <source>%1 days</source>
        <translation>%1日</translation>
    </message>
    <message>
        <source>%1 h</source>
        <translation>%1時間</translation>
    </message>
    <message>
        <source>%1 min</source>
        <translation>%1分</translation>
    </message>
    <message>
        <source>Due at %1, %2 ago</source>
        <translation>予定時刻 %1、%2前</translation>
    </message>
    <message>
        <source>Everyday</source>
        <translation>毎日</translation>
    </message>
    <message>
        <source>Due %1 every day</source>
        <translation>毎日 %1 に予定</translation>
    </message>
    <message>
        <source>Due %1 on %2</source>
        <translation>%2 の %1 に予定</translation>
    </message>
    <message>
        <source>%1–%2</source>
        <comment>a run of days of the week, first to last</comment>
        <translation>%1～%2</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <comment>days of the week one by one</comment>
        <translation>%1・%2</translation>
    </message>
    <message>
        <source>Due %1 on %2</source>
        <comment>days of the week</comment>
        <translation>%2 の %1 に予定</translation>
    </message>
</context>
<context>
    <name>AlarmSound</name>
    <message>
        <source>Mirelle: alarms sound nothing: %1
</source>
        <translation>Mirelle: アラームの音は鳴りません: %1
</translation>
    </message>
</context>
<context>
    <name>Application</name>
    <message>
        <source>Out of memory</source>
        <translation>メモリが不足しています。</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>不明なエラーです。</translation>
    </message>
</context>
<context>
    <name>Autostart</name>
    <message>
        <source>The program&apos;s path cannot be written in an autostart entry: </source>
        <translation>プログラムのパスを自動起動エントリに書けません: </translation>
    </message>
    <message>
        <source>Cannot remove the autostart entry %1: %2</source>
        <translation>自動起動エントリ %1 を削除できません: %2</translation>
    </message>
    <message>
        <source>Cannot create the autostart folder </source>
        <translation>自動起動フォルダーを作成できません: </translation>
    </message>
    <message>
        <source>Cannot write the autostart entry %1: %2</source>
        <translation>自動起動エントリ %1 を書き込めません: %2</translation>
    </message>
    <message>
        <source>The path of the program file is unknown (a name in it may not be valid UTF-8), so no autostart entry can start it</source>
        <translation>プログラムファイルのパスが不明です（パス中の名前が正しい UTF-8 でない可能性があります）。そのため自動起動エントリから起動できません</translation>
    </message>
</context>
<context>
    <name>ClassRegistry</name>
    <message>
        <source>Class not registered: %1</source>
        <translation>クラスが登録されていません: %1</translation>
    </message>
</context>
<context>
    <name>ColorNames</name>
    <message>
        <source>Black</source>
        <translation>黒</translation>
    </message>
    <message>
        <source>Maroon</source>
        <translation>栗色</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>緑</translation>
    </message>
    <message>
        <source>Olive</source>
        <translation>オリーブ</translation>
    </message>
    <message>
        <source>Navy</source>
        <translation>紺</translation>
    </message>
    <message>
        <source>Purple</source>
        <translation>紫</translation>
    </message>
    <message>
        <source>Teal</source>
        <translation>青緑</translation>
    </message>
    <message>
        <source>Gray</source>
        <translation>灰色</translation>
    </message>
    <message>
        <source>Silver</source>
        <translation>銀色</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>赤</translation>
    </message>
    <message>
        <source>Lime</source>
        <translation>ライム</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>黄</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>青</translation>
    </message>
    <message>
        <source>Fuchsia</source>
        <translation>赤紫</translation>
    </message>
    <message>
        <source>Aqua</source>
        <translation>水色</translation>
    </message>
    <message>
        <source>White</source>
        <translation>白</translation>
    </message>
    <message>
        <source>None</source>
        <translation>なし</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>name[:options]</source>
        <translation>名前[:オプション]</translation>
    </message>
    <message>
        <source>The platform plug-in to use (xcb, wayland, offscreen).</source>
        <translation>使用するプラットフォームプラグイン (xcb, wayland, offscreen)。</translation>
    </message>
    <message>
        <source>path</source>
        <translation>パス</translation>
    </message>
    <message>
        <source>Where to look for platform plug-ins.</source>
        <translation>プラットフォームプラグインを探す場所。</translation>
    </message>
    <message>
        <source>theme</source>
        <translation>テーマ</translation>
    </message>
    <message>
        <source>The platform theme to use.</source>
        <translation>使用するプラットフォームテーマ。</translation>
    </message>
    <message>
        <source>plugin</source>
        <translation>プラグイン</translation>
    </message>
    <message>
        <source>An additional plug-in to load.</source>
        <translation>追加で読み込むプラグイン。</translation>
    </message>
    <message>
        <source>display</source>
        <translation>ディスプレイ</translation>
    </message>
    <message>
        <source>The X display to use (hostname:screen).</source>
        <translation>使用する X ディスプレイ (ホスト名:スクリーン)。</translation>
    </message>
    <message>
        <source>geometry</source>
        <translation>ジオメトリ</translation>
    </message>
    <message>
        <source>The first window&apos;s geometry, on X11.</source>
        <translation>最初のウィンドウのジオメトリ (X11)。</translation>
    </message>
    <message>
        <source>The first window&apos;s geometry.</source>
        <translation>最初のウィンドウのジオメトリ。</translation>
    </message>
    <message>
        <source>icon</source>
        <translation>アイコン</translation>
    </message>
    <message>
        <source>The windows&apos; default icon.</source>
        <translation>ウィンドウの既定のアイコン。</translation>
    </message>
    <message>
        <source>title</source>
        <translation>タイトル</translation>
    </message>
    <message>
        <source>The first window&apos;s title.</source>
        <translation>最初のウィンドウのタイトル。</translation>
    </message>
    <message>
        <source>session</source>
        <translation>セッション</translation>
    </message>
    <message>
        <source>Restore the application from a session.</source>
        <translation>セッションからアプリケーションを復元する。</translation>
    </message>
    <message>
        <source>style</source>
        <translation>スタイル</translation>
    </message>
    <message>
        <source>The widget style.</source>
        <translation>ウィジェットのスタイル。</translation>
    </message>
    <message>
        <source>file</source>
        <translation>ファイル</translation>
    </message>
    <message>
        <source>A style sheet for the widgets.</source>
        <translation>ウィジェットのスタイルシート。</translation>
    </message>
    <message>
        <source>Lay out from right to left.</source>
        <translation>右から左へ配置する。</translation>
    </message>
    <message>
        <source>Report the widgets left undestroyed at the end.</source>
        <translation>終了時に破棄されなかったウィジェットを報告する。</translation>
    </message>
    <message>
        <source>Open the options on their &quot;Alarms&quot; page, in the clock that runs or a new one.</source>
        <translation>オプションを「アラーム」ページで開きます (実行中の時計、または新しい時計で)。</translation>
    </message>
    <message>
        <source>Open the editor of a new alarm over the options, in the clock that runs or a new one.</source>
        <translation>オプションの上に新しいアラームのエディターを開きます (実行中の時計、または新しい時計で)。</translation>
    </message>
    <message>
        <source>dovrin: %1
Try &apos;dovrin --help&apos; for the options.
</source>
        <translation>dovrin: %1
オプションは &apos;dovrin --help&apos; で確認できます。
</translation>
    </message>
    <message>
        <source>dovrin: the clock takes no arguments: %1
Try &apos;dovrin --help&apos; for the options.
</source>
        <translation>dovrin: 時計は引数を取りません: %1
オプションは &apos;dovrin --help&apos; で確認できます。
</translation>
    </message>
    <message>
        <source>dovrin: the program file has no version information
</source>
        <translation>dovrin: プログラムファイルにバージョン情報がありません
</translation>
    </message>
    <message>
        <source>dovrin: the clock does not run on Qt&apos;s Wayland platform: Wayland lets no program keep its window above the others or choose where it shows. Without the platform it runs through XWayland.
</source>
        <translation>dovrin: 時計は Qt の Wayland プラットフォームでは動きません。Wayland ではプログラムが自分のウィンドウをほかのウィンドウの上に保つことも、表示する位置を選ぶこともできません。このプラットフォームを指定しなければ XWayland を通して動きます。
</translation>
    </message>
    <message>
        <source>dovrin: this Wayland session has no X server. Wayland lets no program keep its window above the others or choose where it shows, so the clock runs through XWayland: install it (on Debian and Ubuntu the package xwayland), have the compositor start it, and start the clock again.
</source>
        <translation>dovrin: この Wayland セッションには X サーバーがありません。Wayland ではプログラムが自分のウィンドウをほかのウィンドウの上に保つことも、表示する位置を選ぶこともできないため、時計は XWayland を通して動きます。XWayland をインストールし (Debian と Ubuntu では xwayland パッケージ)、コンポジターに起動させてから、時計をもう一度起動してください。
</translation>
    </message>
    <message>
        <source>Displays help on commandline options.</source>
        <translation>コマンドラインオプションのヘルプを表示する。</translation>
    </message>
    <message>
        <source>Displays help including Qt specific options.</source>
        <translation>Qt 固有のオプションを含むヘルプを表示する。</translation>
    </message>
    <message>
        <source>Displays version information.</source>
        <translation>バージョン情報を表示する。</translation>
    </message>
    <message>
        <source>Mirelle: a desktop clock whose digits float above the other windows.
On Wayland it runs through XWayland (on Debian and Ubuntu the package xwayland): Wayland lets no
program keep its window above the others or choose where it shows, so it does not run on Qt&apos;s
Wayland platform.
The &quot;Desktop&quot; page of the options sets where it shows: on every workspace or on one
(AllWorkspaces=1, the default, or 0 in its settings), out of the task bar, the pager and the window
switcher or in them (InTaskBar=0, the default, or 1), and whether it starts when you log in (an
entry in $XDG_CONFIG_HOME/autostart, by default ~/.config/autostart).</source>
        <translation>Mirelle: 数字がほかのウィンドウの上に浮かぶデスクトップ時計です。
Wayland では XWayland を通して動きます (Debian と Ubuntu では xwayland パッケージ)。Wayland では
プログラムが自分のウィンドウをほかのウィンドウの上に保つことも、表示する位置を選ぶこともできない
ため、Qt の Wayland プラットフォームでは動きません。
オプションの「デスクトップ」ページで表示のしかたを決めます: すべてのワークスペースか一つだけか
(AllWorkspaces=1 が既定、設定で 0)、タスクバー・ページャー・ウィンドウ切り替えに出さないか出すか
(InTaskBar=0 が既定、または 1)、ログイン時に起動するか ($XDG_CONFIG_HOME/autostart のエントリ、
既定では ~/.config/autostart)。</translation>
    </message>
    <message>
        <source>Add a clock showing the time of a zone (an IANA id such as Asia/Tokyo), in the clock that runs or a new one.</source>
        <translation>ゾーンの時刻を示す時計を追加する (Asia/Tokyo などの IANA ID)。実行中の時計、または新しい時計で。</translation>
    </message>
    <message>
        <source>zone</source>
        <translation>ゾーン</translation>
    </message>
    <message>
        <source>dovrin: this system knows no time zone %1
</source>
        <translation>dovrin: このシステムはタイム ゾーン %1 を知りません
</translation>
    </message>
</context>
<context>
    <name>Conversions</name>
    <message>
        <source>&apos;%1&apos; is not a valid date</source>
        <translation>&apos;%1&apos; は有効な日付ではありません。</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid time</source>
        <translation>&apos;%1&apos; は有効な時刻ではありません。</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>&apos;%1&apos; は有効な整数値ではありません。</translation>
    </message>
</context>
<context>
    <name>DateFormat</name>
    <message>
        <source>&apos;%1&apos; is not a valid date-time format</source>
        <translation>&apos;%1&apos; は有効な日時の書式ではありません。</translation>
    </message>
</context>
<context>
    <name>DateTime</name>
    <message>
        <source>Invalid argument to date decode</source>
        <translation>日付の分解に無効な引数です。</translation>
    </message>
    <message>
        <source>Invalid argument to time decode</source>
        <translation>時刻の分解に無効な引数です。</translation>
    </message>
    <message>
        <source>Invalid argument to date encode</source>
        <translation>日付の組み立てに無効な引数です。</translation>
    </message>
    <message>
        <source>Invalid argument to time encode</source>
        <translation>時刻の組み立てに無効な引数です。</translation>
    </message>
</context>
<context>
    <name>DateTimePicker</name>
    <message>
        <source>Calendar</source>
        <translation>カレンダー</translation>
    </message>
</context>
<context>
    <name>Filer</name>
    <message>
        <source>Invalid property value</source>
        <translation>無効なプロパティ値です。</translation>
    </message>
    <message>
        <source>Stream read error</source>
        <translation>ストリームの読み込みエラーです。</translation>
    </message>
    <message>
        <source>Objects nested too deeply</source>
        <translation>オブジェクトの入れ子が深すぎます。</translation>
    </message>
</context>
<context>
    <name>Instance</name>
    <message>
        <source>dovrin: the running clock did not answer within %1 seconds
</source>
        <translation>dovrin: 実行中の時計が %1 秒以内に応答しませんでした
</translation>
    </message>
    <message>
        <source>dovrin: a clock holds the lock %1, but nothing answers at %2; it may run in another session or with another XDG_RUNTIME_DIR
</source>
        <translation>dovrin: 時計がロック %1 を保持していますが、%2 で応答がありません。別のセッションか別の XDG_RUNTIME_DIR で動いている可能性があります
</translation>
    </message>
    <message>
        <source>dovrin: cannot make the lock %1 (is the disk full or read-only?); the clock does not start without it
</source>
        <translation>dovrin: ロック %1 を作成できません（ディスクがいっぱいか読み取り専用ではありませんか？）。ロックなしでは時計は起動しません
</translation>
    </message>
</context>
<context>
    <name>Persistent</name>
    <message>
        <source>Cannot assign a %1 to a %2</source>
        <translation>%1 を %2 に代入できません。</translation>
    </message>
</context>
<context>
    <name>QCommandLineParser</name>
    <message>
        <source>Usage: %1</source>
        <translation>使い方: %1</translation>
    </message>
    <message>
        <source>[options]</source>
        <translation>[オプション]</translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>オプション:</translation>
    </message>
</context>
<context>
    <name>Registry</name>
    <message>
        <source>Invalid data type for &apos;%1&apos;</source>
        <translation>&apos;%1&apos; のデータ型が無効です。</translation>
    </message>
    <message>
        <source>%1: %2 was changed by another program; kept as %3
</source>
        <translation>%1: %2 はほかのプログラムによって変更されました。%3 として残しました
</translation>
    </message>
    <message>
        <source>Failed to set data for &apos;%1&apos;</source>
        <translation>&apos;%1&apos; のデータを保存できませんでした。</translation>
    </message>
    <message>
        <source>Failed to create key %1</source>
        <translation>キー %1 を作成できませんでした。</translation>
    </message>
</context>
<context>
    <name>SafeList</name>
    <message>
        <source>List index out of bounds (%1)</source>
        <translation>リストのインデックスが範囲外です (%1)。</translation>
    </message>
    <message>
        <source>List capacity out of bounds (%1)</source>
        <translation>リストの容量が範囲外です (%1)。</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>Mirelle: the value %1 in the settings could not be read: the default is used, and the value is kept as stored
</source>
        <translation>Mirelle: 設定の値 %1 を読み取れませんでした。既定値を使い、値は保存されたまま残します
</translation>
    </message>
    <message>
        <source>Mirelle: 1 alarm in the settings could not be read in the current date and time formats: kept as stored, and listed in the options, where they can be deleted
</source>
        <translation>Mirelle: 設定のアラーム 1 件を現在の日付と時刻の書式で読み取れませんでした。保存されたまま残し、オプションの一覧に表示します。そこで削除できます
</translation>
    </message>
    <message>
        <source>Mirelle: %1 alarms in the settings could not be read in the current date and time formats: kept as stored, and listed in the options, where they can be deleted
</source>
        <translation>Mirelle: 設定のアラーム %1 件を現在の日付と時刻の書式で読み取れませんでした。保存されたまま残し、オプションの一覧に表示します。そこで削除できます
</translation>
    </message>
    <message>
        <source>Mirelle: the value %1 in the settings could not be read as days of the week: the alarm rings every day, and the value is kept as stored
</source>
        <translation>Mirelle: 設定の値 %1 を曜日として読み取れませんでした。アラームは毎日鳴り、値は保存されたまま残します
</translation>
    </message>
    <message>
        <source>Mirelle: 1 further clock in the settings names no time zone this system knows: kept as stored, and not shown
</source>
        <translation>Mirelle: 設定の追加の時計 1 個は、このシステムが知るタイム ゾーンを指していません。保存されたまま残し、表示しません
</translation>
    </message>
    <message>
        <source>Mirelle: %1 further clocks in the settings name no time zone this system knows: kept as stored, and not shown
</source>
        <translation>Mirelle: 設定の追加の時計 %1 個は、このシステムが知るタイム ゾーンを指していません。保存されたまま残し、表示しません
</translation>
    </message>
</context>
<context>
    <name>Sound</name>
    <message>
        <source>the sound theme has none of %1</source>
        <translation>サウンドテーマに %1 のいずれもありません</translation>
    </message>
    <message>
        <source>this build of the program plays no sounds</source>
        <translation>このビルドのプログラムは音を鳴らしません</translation>
    </message>
    <message>
        <source>the sound library libcanberra cannot be loaded</source>
        <translation>サウンド ライブラリ libcanberra を読み込めません</translation>
    </message>
    <message>
        <source>the sound system does not support this</source>
        <translation>サウンド システムがこれに対応していません</translation>
    </message>
    <message>
        <source>out of memory</source>
        <translation>メモリが足りません</translation>
    </message>
    <message>
        <source>no sound server or device is available</source>
        <translation>使えるサウンド サーバーもオーディオ デバイスもありません</translation>
    </message>
    <message>
        <source>the sound file is damaged</source>
        <translation>サウンド ファイルが壊れています</translation>
    </message>
    <message>
        <source>the sound is too large</source>
        <translation>サウンドが大きすぎます</translation>
    </message>
    <message>
        <source>the sound was not found</source>
        <translation>サウンドが見つかりません</translation>
    </message>
    <message>
        <source>the sound was cancelled</source>
        <translation>サウンドが取り消されました</translation>
    </message>
    <message>
        <source>access to the sound device was refused</source>
        <translation>オーディオ デバイスへのアクセスが拒否されました</translation>
    </message>
    <message>
        <source>the sound could not be read</source>
        <translation>サウンドを読み取れませんでした</translation>
    </message>
    <message>
        <source>sounds are turned off on this desktop</source>
        <translation>このデスクトップではサウンドがオフになっています</translation>
    </message>
    <message>
        <source>the connection to the sound server was lost</source>
        <translation>サウンド サーバーとの接続が切れました</translation>
    </message>
    <message>
        <source>the sound library failed (error %1)</source>
        <translation>サウンド ライブラリでエラーが起きました (エラー %1)</translation>
    </message>
</context>
<context>
    <name>Streamable</name>
    <message>
        <source>Properties of this type cannot be saved: %1.%2</source>
        <translation>この型のプロパティは保存できません: %1.%2</translation>
    </message>
    <message>
        <source>Class cannot be created: %1</source>
        <translation>クラスを作成できません: %1</translation>
    </message>
</context>
<context>
    <name>StringList</name>
    <message>
        <source>List index out of bounds (%1)</source>
        <translation>リストのインデックスが範囲外です (%1)。</translation>
    </message>
</context>
<context>
    <name>TAboutBox</name>
    <message>
        <source>About</source>
        <translation>バージョン情報</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>バージョン</translation>
    </message>
    <message>
        <source>Mirelle desktop clock © 2026</source>
        <translation>Mirelle デスクトップ時計 © 2026</translation>
    </message>
    <message>
        <source>Visit my site for updates</source>
        <translation>最新版は私のサイトでどうぞ</translation>
    </message>
    <message>
        <source>Mail me your comments or found bugs</source>
        <translation>ご意見や見つけた不具合はメールでお寄せください</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Program icon</source>
        <translation>プログラムのアイコン</translation>
    </message>
</context>
<context>
    <name>TAlarmDlg</name>
    <message>
        <source>Alarm!</source>
        <translation>アラーム！</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>日付</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>時刻</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>メッセージ</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>完了</translation>
    </message>
    <message>
        <source>Repeat</source>
        <translation>繰り返し</translation>
    </message>
    <message>
        <source>Repeat interval</source>
        <translation>繰り返しの間隔</translation>
    </message>
    <message>
        <source>min</source>
        <translation>分</translation>
    </message>
</context>
<context>
    <name>TAlarmEditDlg</name>
    <message>
        <source>Alarm Properties</source>
        <translation>アラームのプロパティ</translation>
    </message>
    <message>
        <source>&amp;Schedule</source>
        <translation>スケジュール(&amp;S)</translation>
    </message>
    <message>
        <source>&amp;Everyday</source>
        <translation>毎日(&amp;E)</translation>
    </message>
    <message>
        <source>&amp;Only on</source>
        <translation>指定日のみ(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Time</source>
        <translation>時刻(&amp;T)</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>削除(&amp;D)</translation>
    </message>
    <message>
        <source>Please enter the alarm message text</source>
        <translation>アラームのメッセージを入力してください。</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>日付</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>メッセージ</translation>
    </message>
    <message>
        <source>Rings on %1</source>
        <translation>%1 に鳴る</translation>
    </message>
    <message>
        <source>Please choose the days of the week the alarm rings on</source>
        <translation>アラームが鳴る曜日を選んでください。</translation>
    </message>
</context>
<context>
    <name>TDovrinForm</name>
    <message>
        <source>&lt;Wrong format&gt;</source>
        <translation>&lt;書式が正しくありません&gt;</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1、%2</translation>
    </message>
</context>
<context>
    <name>TFontDialog</name>
    <message>
        <source>Font</source>
        <translation>フォント</translation>
    </message>
    <message>
        <source>C&amp;olor:</source>
        <translation>色(&amp;O):</translation>
    </message>
    <message>
        <source>Custom...</source>
        <translation>カスタム...</translation>
    </message>
</context>
<context>
    <name>TOptionsDlg</name>
    <message>
        <source>Alarms</source>
        <translation>アラーム</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>時刻</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>日付</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>メッセージ</translation>
    </message>
    <message>
        <source>New alarm (Ins)</source>
        <translation>新しいアラーム (Ins)</translation>
    </message>
    <message>
        <source>Edit alarm (Alt+Enter)</source>
        <translation>アラームを編集 (Alt+Enter)</translation>
    </message>
    <message>
        <source>Delete alarm (Del)</source>
        <translation>アラームを削除 (Del)</translation>
    </message>
    <message>
        <source>General</source>
        <translation>全般</translation>
    </message>
    <message>
        <source>&amp;Font</source>
        <translation>フォント(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;Change...</source>
        <translation>変更(&amp;C)...</translation>
    </message>
    <message>
        <source>&amp;Display</source>
        <translation>表示(&amp;D)</translation>
    </message>
    <message>
        <source>Only time in the system&apos;s format</source>
        <translation>時刻のみ (システムの形式)</translation>
    </message>
    <message>
        <source>Time only</source>
        <translation>時刻のみ</translation>
    </message>
    <message>
        <source>Time and date in the system&apos;s long format</source>
        <translation>時刻と日付 (システムの長い形式)</translation>
    </message>
    <message>
        <source>Time and date</source>
        <translation>時刻と日付</translation>
    </message>
    <message>
        <source>Custom formatting - use date and time variables</source>
        <translation>カスタム書式 - 日付と時刻の変数を使用</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>カスタム</translation>
    </message>
    <message>
        <source>Alarms &amp;play a sound</source>
        <translation>アラームで音を鳴らす(&amp;P)</translation>
    </message>
    <message>
        <source>Alarms show as &amp;notifications</source>
        <translation>アラームを通知でも表示(&amp;N)</translation>
    </message>
    <message>
        <source>&amp;Alarms are always on top of other windows</source>
        <translation>アラームを常にほかのウィンドウの前面に表示(&amp;A)</translation>
    </message>
    <message>
        <source>&amp;Smart Draw (clip non-changed regions)</source>
        <translation>スマート描画 (変化のない領域を省く)(&amp;S)</translation>
    </message>
    <message>
        <source>Close Mirelle</source>
        <translation>Mirelle を終了</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>終了(&amp;X)</translation>
    </message>
    <message>
        <source>About...</source>
        <translation>バージョン情報...</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>オプション</translation>
    </message>
    <message>
        <source>bold</source>
        <translation>太字</translation>
    </message>
    <message>
        <source>italic</source>
        <translation>斜体</translation>
    </message>
    <message>
        <source>%1, %2, %3 pt</source>
        <translation>%1、%2、%3 pt</translation>
    </message>
    <message>
        <source>Could not be read: %1</source>
        <translation>読み取れません: %1</translation>
    </message>
    <message>
        <source>Stored in date and time formats other than the current ones: this alarm never rings and cannot be edited; Delete removes it.</source>
        <translation>現在とは異なる日付と時刻の書式で保存されています。このアラームは鳴らず、編集もできません。Del キーで削除できます。</translation>
    </message>
    <message>
        <source>New alarm</source>
        <translation>新しいアラーム</translation>
    </message>
    <message>
        <source>Edit alarm</source>
        <translation>アラームを編集</translation>
    </message>
    <message>
        <source>Delete alarm</source>
        <translation>アラームを削除</translation>
    </message>
    <message>
        <source>Custom format</source>
        <translation>カスタム形式</translation>
    </message>
    <message>
        <source>Desktop</source>
        <translation>デスクトップ</translation>
    </message>
    <message>
        <source>Show the clock on every &amp;workspace</source>
        <translation>すべてのワークスペースに時計を表示(&amp;W)</translation>
    </message>
    <message>
        <source>Show the clock in the &amp;task bar, pager and window switcher</source>
        <translation>タスクバー、ページャー、ウィンドウ切り替えに時計を表示(&amp;T)</translation>
    </message>
    <message>
        <source>Start the clock when I &amp;log in</source>
        <translation>ログイン時に時計を起動(&amp;L)</translation>
    </message>
    <message>
        <source>Clocks</source>
        <translation>時計</translation>
    </message>
    <message>
        <source>Further clocks</source>
        <translation>追加の時計</translation>
    </message>
    <message>
        <source>New cl&amp;ock...</source>
        <translation>新しい時計(&amp;O)...</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>削除(&amp;R)</translation>
    </message>
    <message>
        <source>Options: %1</source>
        <translation>オプション: %1</translation>
    </message>
</context>
<context>
    <name>TZoneDlg</name>
    <message>
        <source>Add a clock</source>
        <translation>時計の追加</translation>
    </message>
    <message>
        <source>&amp;Find a city or time zone:</source>
        <translation>都市またはタイム ゾーンを検索(&amp;F):</translation>
    </message>
    <message>
        <source>Time zones</source>
        <translation>タイム ゾーン</translation>
    </message>
</context>
<context>
    <name>VerInfo</name>
    <message>
        <source>%1 has no version information</source>
        <translation>%1 にはバージョン情報がありません。</translation>
    </message>
</context>
<context>
    <name>dovrin</name>
    <message>
        <source>dovrin: the connection to the display was lost</source>
        <translation>dovrin: ディスプレイへの接続が失われました</translation>
    </message>
</context>
</TS>
